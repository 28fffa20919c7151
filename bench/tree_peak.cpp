// Runs a command and writes the peak of the summed resident memory of it and every process it starts, in
// kB, to a file: a run's memory is its whole process tree (blastn, Primer3, the plug-in), not its largest
// process. /proc is read every 50 ms, so a process living less than that may be missed.
// Usage: tree_peak PEAK_FILE COMMAND [ARG ...]; exits with the command's status.
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

struct ProcessFacts {
    pid_t parent = 0;
    long residentKb = 0;
};

// Every process's parent and resident memory; processes that end while read are left out.
std::map<pid_t, ProcessFacts> processes() {
    static const long pageKb = sysconf(_SC_PAGESIZE) / 1024;
    std::map<pid_t, ProcessFacts> all;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return all;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atol(entry->d_name));
        if (pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // The command name may hold blanks and parentheses: the fields go on after the last ')'.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string state;
        ProcessFacts facts;
        fields >> state >> facts.parent;
        std::ifstream statm("/proc/" + std::string(entry->d_name) + "/statm");
        long size = 0;
        long resident = 0;
        if (!(statm >> size >> resident))
            continue;
        facts.residentKb = resident * pageKb;
        all[pid] = facts;
    }
    closedir(proc);
    return all;
}

long treeResidentKb(pid_t root) {
    const std::map<pid_t, ProcessFacts> all = processes();
    std::set<pid_t> tree = {root};
    long total = 0;
    // A parent's pid is lower than its children's except after pid wrap-around; repeat until nothing joins.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, facts] : all)
            if (tree.count(pid) == 0 && tree.count(facts.parent) != 0) {
                tree.insert(pid);
                grew = true;
            }
    }
    for (pid_t pid : tree) {
        const auto found = all.find(pid);
        if (found != all.end())
            total += found->second.residentKb;
    }
    return total;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: tree_peak PEAK_FILE COMMAND [ARG ...]\n";
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::cerr << "tree_peak: cannot start " << argv[2] << "\n";
        return 2;
    }
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::cerr << "tree_peak: cannot run " << argv[2] << "\n";
        _exit(127);
    }
    long peakKb = 0;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        const long now = treeResidentKb(child);
        if (now > peakKb)
            peakKb = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ofstream peak(argv[1]);
    peak << peakKb << "\n";
    if (!peak) {
        std::cerr << "tree_peak: cannot write '" << argv[1] << "'\n";
        return 2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
