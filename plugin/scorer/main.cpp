// quorlen-scorer: the default scorer plug-in; its arguments are the rules it scores by.
#include <string>
#include <vector>

#include "plugin/scorer/scorer_run.h"

int main(int argc, char** argv) {
    return runScorer(std::vector<std::string>(argv + 1, argv + argc));
}
