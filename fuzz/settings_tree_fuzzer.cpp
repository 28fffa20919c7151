// Fuzzes the settings editor's model: its first input line is the separator that splits keys into tree
// paths, the rest a settings file. Every row is selected and edited, and the tree rebuilt.
#include <sstream>

#include "desk/conf_editor_model.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [separator, file] = firstLineAndRest(inputText(data, size));
    settingLoader store("");
    std::istringstream in(file);
    store.loadStream(in, false);
    ConfEditorModel model;
    model.attach(&store, separator);
    model.drawList();
    std::ostringstream log;
    const std::size_t rows = model.tree().rows().size();
    for (SettingsTree::RowId row = 0; row < rows; ++row) {
        const std::string value = model.select(row);
        model.editFinished(true, value + "1", log);
        const SettingsTree& tree = model.tree();
        if (const std::string* key = tree.keyOf(row))
            tree.findNode(tree.split(*key));
    }
    model.drawList();
    return 0;
}
