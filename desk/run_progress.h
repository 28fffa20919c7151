// How far a run has come as a whole, read from what the core tells of it: the design steps of a widening
// design ("design step S of N: ..."), the stages of each step's search ("stage K of M: ..."), the assays'
// own stages after the pairs', and how far the stage under way has come. Each stage starts its own count
// again; the bar follows the run instead, and reads full only once the run has ended.
#pragma once

#include <string>

class runProgress {
public:
    runProgress() { start(); }
    // A new run: nothing done. With assays, the pairs' design takes the first part of the bar and the
    // assays' stages the rest.
    void start(bool assaysFollow = false);
    // A progress message of the run; those that begin a design step or a stage move the bar to their start.
    // Whether the done fraction changed.
    bool heard(const std::string& message);
    // The stage under way has come done of total.
    void moved(int done, int total);
    // The run has ended: the bar is full.
    void finish();
    // The run's done fraction, from 0 to 1; below 1 until finish.
    double done() const { return doneSoFar; }

private:
    // The part of the bar the current series of stages runs through, and where in it the stage stands.
    double base = 0;
    double width = 0;
    int stage = 0;
    int stages = 1;
    double doneSoFar = 0;
    // Where the pairs' steps end and the assays' stages begin; the bar's end while the run lasts.
    double pairsEnd = 0;
    double runEnd = 0;
    // A series of stages has begun since the last design step was announced: the next stage 1 begins the
    // assays' series.
    bool seriesBegun = false;
    void advanceTo(double fraction);
};
