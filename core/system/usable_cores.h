// How many cores this process may run on, and how a run shares them out between work side by side.
#pragma once

// The cores the machine has, narrowed to those the process's CPU affinity allows (`taskset -c 0,1`: 2);
// at least 1.
int usableCores();
// The same from its parts: the machine's count (0: unknown) and the affinity's (0 or less: unknown).
int usableCoresOf(unsigned machineCores, int affinityCores);
// Each of parts' share of cores: cores / parts, at least 1.
int coresShare(int cores, int parts);
// What is left of cores beside busy threads of other work: cores - busy, at least 1.
int coresLeftBeside(int cores, int busy);
