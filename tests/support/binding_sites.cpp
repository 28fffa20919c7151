/*
 * Builds a 20-base site with both ends included: from 100 it reaches 119 upwards or 81 downwards.
 */
#include "support/binding_sites.h"

BindingSite twentyBaseSite(long subject, bool extendsUp, long fivePrime, int mismatches) {
    BindingSite s;
    s.subject = subject;
    s.extendsUp = extendsUp;
    s.fivePrime = fivePrime;
    s.threePrime = extendsUp ? fivePrime + 19 : fivePrime - 19;
    s.mismatches = mismatches;
    return s;
}
