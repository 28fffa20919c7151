// Runs a fuzz harness once over files and folders of inputs (its seed corpus and kept findings), without
// libFuzzer, so the normal build can replay them as a test.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        fs::path given(argv[i]);
        if (fs::is_directory(given)) {
            for (const auto& entry : fs::directory_iterator(given))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else if (fs::exists(given)) {
            inputs.push_back(given);
        } else {
            std::cerr << argv[0] << ": no such input " << given << "\n";
            return 1;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            std::cerr << argv[0] << ": cannot read " << path << "\n";
            return 1;
        }
        // The path goes first, so a crash report follows the name of the input that caused it.
        std::cerr << "running " << path.string() << "\n";
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << argv[0] << ": " << inputs.size() << " inputs ran\n";
    return inputs.empty() ? 1 : 0;
}
