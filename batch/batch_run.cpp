// Running a batch's SNPs side by side, each in a forked process of its own.
#include "batch/batch_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "batch/snp_design.h"
#include "core/config/workdir_lock.h"
#include "core/system/atomic_write.h"
#include "core/system/file_text.h"
#include "core/system/fresh_file.h"
#include "core/system/usable_cores.h"

namespace {

using Clock = std::chrono::steady_clock;

// Written by the signal handler and read by the main loop, hence the volatile sig_atomic_t. 0 lets
// SNPs start, 1 stops new starts, 2 or more stops the running ones too.
volatile std::sig_atomic_t interrupts = 0;

// Only counts, because little else is allowed in a signal handler; answerInterrupt does the
// printing and killing from the main loop.
void countInterrupt(int) {
    interrupts = interrupts + 1;
}

// Ctrl-C must interrupt the wait for a child rather than restart it.
void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = countInterrupt;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, waitpid returns with EINTR when a signal comes, which is how run gets to
    // answer it.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// A child process: its pid, which is also its process group's id, and the index of its job in the
// jobs vector.
struct Running {
    pid_t pid;
    std::size_t job;
    Clock::time_point started;
};

// Why the result would not be true to its identity: a file the design read changed while it ran. Empty
// when none did.
std::string changedSource(const JobStart& start) {
    // Compares each source with the identity taken at the job's start; the first difference
    // decides, and the rest go unread.
    for (const auto& [path, identity] : start.sources) {
        const SourceCheck check = checkSource(path, identity);
        if (check.state == SourceState::Changed)
            return path + " changed while the SNP was designed";
        if (check.state == SourceState::Unreadable)
            return check.error + " (it went while the SNP was designed)";
    }
    return "";
}

// In the child: the result in one step, then the end.
[[noreturn]] void endWithResult(const BatchJob& job, const SnpResult& result) {
    std::string error;
    const bool written = replaceFileContents(job.resultPath, formatSnpResult(result), error);
    if (!written)
        std::cerr << error << std::endl;
    std::cout.flush();
    // _exit skips the exit handlers and stream buffers copied from the parent, so standard output
    // is flushed by hand just before. Status 3 means the result could not be written.
    _exit(written ? 0 : 3);
}

// In the child: the design, its messages into the working directory's "run.log", its result in one step.
[[noreturn]] void designInChild(const BatchJob& job, const JobStart& start) {
    // Its own process group: Ctrl-C at the terminal reaches the batch alone, which decides.
    setpgid(0, 0);
    // The fork inherits the batch's counting handler, under which SIGTERM would not end this
    // process; the default action lets the batch stop it.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    // Held until the process ends, and taken before its run.log is made: no other run may write the
    // folder's working files meanwhile.
    std::string refused;
    const std::optional<FileLock> folderLock = lockWorkingFolder("quorlen-batch", refused, job.workdir);
    if (!folderLock) {
        SnpResult result;
        // The identity must be set even on a refusal: finish takes a result without the right one
        // as none and would lose this reason.
        result.identity = job.identity;
        result.reason = refused;
        endWithResult(job, result);
    }
    // Made afresh, never written through a link; without it the messages go to the batch's own streams.
    std::string unopened;
    const int logFile = openFreshFile(job.workdir + "/run.log", unopened, 0644);
    if (logFile >= 0) {
        // Both streams share one open file and its offset, so their messages follow each other
        // rather than overwrite. The original descriptor can then be closed.
        dup2(logFile, STDOUT_FILENO);
        dup2(logFile, STDERR_FILENO);
        close(logFile);
    }
    // From here relative paths start in the working directory, so the result path and the source
    // paths have to be absolute to mean what they mean to the batch.
    if (chdir(job.workdir.c_str()) != 0) {
        std::cerr << "cannot enter " << job.workdir << std::endl;
        // No result is written, so finish records the failure with "exited with status 2".
        _exit(2);
    }
    SnpResult result = designSnp(job.identity, start.run);
    if (const std::string changed = changedSource(start); !changed.empty()) {
        // Starts from an empty result, so that no pairs or documents from the mixed inputs are
        // kept.
        result = SnpResult();
        result.identity = job.identity;
        result.reason = changed + "; it is designed again on the next run";
    }
    endWithResult(job, result);
}

// How many designs run side by side: never more than there are.
int jobsAtOnce(std::size_t jobs, int parallel) {
    // 3 jobs with parallel 8 give 3; parallel 0 gives 1. The floor comes before the cast, which
    // would turn a negative number into a huge one.
    return static_cast<int>(std::min<std::size_t>(jobs, static_cast<std::size_t>(std::max(1, parallel))));
}

std::string howItEnded(int status) {
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return "exited with status " + std::to_string(WEXITSTATUS(status));
}

// Rounds to whole seconds first, so 59.6 becomes "1m0s" and not "60s". From an hour on the seconds
// are dropped: 3725 gives "1h2m".
std::string duration(double seconds) {
    const long whole = static_cast<long>(seconds + 0.5);
    std::ostringstream text;
    if (whole >= 3600)
        text << whole / 3600 << "h" << (whole % 3600) / 60 << "m";
    else if (whole >= 60)
        text << whole / 60 << "m" << whole % 60 << "s";
    else
        text << whole << "s";
    return text.str();
}

// Keeps up to options.parallel children running and waits for them one at a time. launch forks a
// child for a job, finish reads back the result file it left, and record writes one for a job that
// could not deliver its own. Either way the outcome goes through tell, which counts and reports
// it. Jobs and options are held by reference, so they must outlive the runner.
class BatchRunner {
public:
    BatchRunner(const std::vector<BatchJob>& jobs, const BatchRunOptions& options, std::ostream& log)
        : jobs(jobs), options(options), log(log), start(Clock::now()),
          blastThreads(coresShare(options.cores > 0 ? options.cores : usableCores(),
                                  jobsAtOnce(jobs.size(), options.parallel))) {}

    bool run() {
        std::size_t next = 0;
        while (true) {
            // A job that fails in launch adds no child, so the loop simply goes on to the next
            // one. After an interrupt nothing starts, but the outer loop keeps waiting until no
            // child is left.
            while (interrupts == 0 && running.size() < static_cast<std::size_t>(options.parallel) &&
                   next < jobs.size())
                launch(next++);
            if (running.empty())
                break;
            int status = 0;
            const pid_t pid = waitpid(-1, &status, 0);
            if (pid > 0) {
                finish(pid, status);
            } else if (errno == EINTR) {
                answerInterrupt();
            } else {
                break;
            }
        }
        if (options.terminal && done > 0)
            log << "\n";
        // False after an interrupt even if every SNP had finished by then.
        return interrupts == 0;
    }

private:
    void launch(std::size_t job) {
        JobStart start;
        std::string unstarted;
        if (!jobs[job].start(start, unstarted)) {
            record(job, SnpStatus::Failed, unstarted);
            return;
        }
        // Set after start has filled in the settings, so the batch's share of the cores has the
        // last word.
        start.run.settings.blast.threads = blastThreads;
        // Text still buffered at the fork would be copied into the child and could come out twice.
        log.flush();
        std::cout.flush();
        std::cerr.flush();
        const pid_t pid = fork();
        if (pid == 0)
            designInChild(jobs[job], start);
        if (pid < 0) {
            record(job, SnpStatus::Failed, std::string("cannot start a process: ") + std::strerror(errno));
            return;
        }
        // The child does the same for itself. Whichever runs first makes the group, so the group
        // exists before answerInterrupt can signal it.
        setpgid(pid, pid);
        running.push_back({pid, job, Clock::now()});
        if (!options.terminal)
            log << "quorlen-batch: designing " << jobs[job].id << " (line " << jobs[job].line << ")"
                << std::endl;
    }

    void answerInterrupt() {
        if (interrupts == 1 && !toldOfInterrupt) {
            toldOfInterrupt = true;
            log << (options.terminal ? "\n" : "")
                << "quorlen-batch: interrupted: no more SNPs start; waiting for the " << running.size()
                << " running (Ctrl-C again stops them)" << std::endl;
        }
        // Not an else: two signals that arrive before the first is answered go straight to
        // stopping.
        if (interrupts >= 2 && !stopped) {
            stopped = true;
            log << "quorlen-batch: stopping the running SNPs; they stay to be redone" << std::endl;
            // The negative pid signals the whole group, which includes programs the design started
            // that are still in it.
            for (const Running& child : running)
                kill(-child.pid, SIGTERM);
        }
    }

    void finish(pid_t pid, int status) {
        auto child = running.begin();
        while (child != running.end() && child->pid != pid)
            ++child;
        if (child == running.end())
            return;
        const BatchJob& job = jobs[child->job];
        const double seconds = std::chrono::duration<double>(Clock::now() - child->started).count();
        // Copied before the erase, which invalidates child; job refers to the jobs vector and
        // stays valid.
        const std::size_t index = child->job;
        running.erase(child);
        const std::optional<SnpResult> result = parseSnpResult(fileText(job.resultPath));
        // A child stopped before it wrote a result gets no failure record, so its SNP remains to
        // be done. One that finished just in time is still reported.
        if (stopped && !result)
            return;
        // The identity check keeps a file left by a run with other inputs from passing as this
        // job's result.
        if (!result || result->identity != job.identity) {
            record(index, SnpStatus::Failed,
                   "the design process " + howItEnded(status) + " without a result; see " + job.workdir +
                       "/run.log");
            return;
        }
        tell(index, *result, seconds);
    }

    // A result the design process could not write itself.
    void record(std::size_t job, SnpStatus status, const std::string& reason) {
        SnpResult result;
        result.status = status;
        result.reason = reason;
        // Ties the failure to the job's present inputs, as a result written by the child would be.
        result.identity = jobs[job].identity;
        std::string error;
        if (!replaceFileContents(jobs[job].resultPath, formatSnpResult(result), error))
            log << "quorlen-batch: " << error << std::endl;
        tell(job, result, 0);
    }

    void tell(std::size_t job, const SnpResult& result, double seconds) {
        ++done;
        failed += result.status == SnpStatus::Failed;
        const BatchJob& snp = jobs[job];
        // A failed SNP keeps its folder, since its reason may point to the run.log there. An error
        // while removing the others is ignored, as the result is already read.
        if (result.status != SnpStatus::Failed && !options.keepWorkdirs) {
            std::error_code ignored;
            std::filesystem::remove_all(snp.workdir, ignored);
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // Elapsed time is that of the whole batch, so side-by-side work is already in the average:
        // 4 of 10 done after 120 seconds is 30 each, leaving 180, shown as "3m0s". done was raised
        // above, so it is never zero here.
        const double left = elapsed / done * static_cast<double>(jobs.size() - done);
        if (options.terminal) {
            // The carriage return rewrites the same line, and the trailing spaces cover what a
            // longer previous text left behind.
            log << "\rquorlen-batch: " << done << " of " << jobs.size() << " done, " << failed
                << " failed, about " << duration(left) << " left   " << std::flush;
            return;
        }
        log << "quorlen-batch: [" << done << "/" << jobs.size() << "] " << snp.id << ": "
            << statusText(result.status);
        if (result.status == SnpStatus::Designed || result.status == SnpStatus::NoSpecificPair)
            log << ", " << result.pairLines.size() << " pairs";
        // NoSpecificPair passes both tests, so its line gives the number of pairs and the reason.
        if (result.status != SnpStatus::Designed)
            log << ": " << result.reason;
        if (!result.warnings.empty())
            log << ", " << result.warnings.size() << (result.warnings.size() == 1 ? " warning" : " warnings");
        log << " (" << duration(seconds) << ", about " << duration(left) << " left)" << std::endl;
    }

    const std::vector<BatchJob>& jobs;
    const BatchRunOptions& options;
    std::ostream& log;
    const Clock::time_point start;
    // Each design's share of the cores, for its BLAST searches.
    const int blastThreads;
    std::vector<Running> running;
    std::size_t done = 0;
    std::size_t failed = 0;
    bool toldOfInterrupt = false;
    bool stopped = false;
};

} // namespace

bool runBatchJobs(const std::vector<BatchJob>& jobs, const BatchRunOptions& options, std::ostream& log) {
    // Cleared before the handlers are set, so an earlier batch's interrupt does not hold this one
    // back and a signal caught from here on is counted.
    interrupts = 0;
    catchInterrupts();
    return BatchRunner(jobs, options, log).run();
}
