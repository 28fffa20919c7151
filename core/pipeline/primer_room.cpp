// Room for primers beside the enclosed stretch, checked before Primer3 is asked.
#include "core/pipeline/primer_room.h"

#include <optional>
#include <string>

#include "core/config/config_io.h"
#include "core/config/setting_keys.h"
#include "core/pipeline/run_failure.h"
#include "core/text/text_utils.h"

namespace {

const char* const MAX_SIZE_TAG = "PRIMER_MAX_SIZE";

// The Primer3 settings' largest primer; Primer3's default when they name none (Primer3 itself refuses a
// value that does not read, with its own message).
int largestPrimer(const std::string& primer3Settings) {
    const configIO<std::string, std::string> settings("", primer3Settings);
    const auto found = settings.find(MAX_SIZE_TAG);
    const std::optional<int> size = found == settings.end() ? std::nullopt : wholeNumberOf(found->second);
    return size && *size > 0 ? *size : PRIMER3_DEFAULT_MAX_SIZE;
}

} // namespace

int roomBesideMargin(int halfWindow, int margin) {
    return halfWindow - margin - 1;
}

void checkRoomForPrimers(const RunSettings& run) {
    const int primer = largestPrimer(run.primer3Constraints);
    if (roomBesideMargin(run.halfWindow, run.margin) >= primer)
        return;
    using namespace settingKey;
    throw RunFailure("the half-width " + std::to_string(run.margin) + " (" + GARANTEE_SIZE +
                     ") leaves no room for a primer of up to " + std::to_string(primer) + " bases (" +
                     MAX_SIZE_TAG + " in " + run.primer3Constraints + ") in the window half-size " +
                     std::to_string(run.halfWindow) + " (" + PRIMER3_SIZEFED + "): make " + PRIMER3_SIZEFED +
                     " at least " + std::to_string(run.margin + primer + 1) + " or " + GARANTEE_SIZE +
                     " at most " + std::to_string(run.halfWindow - primer - 1));
}
