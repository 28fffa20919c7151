// Binding sites for the tests of products and rankings.
#pragma once

#include "core/sequence/binding_site.h"

// A 20-base site on subject whose 5' end is at fivePrime, extending up or down from it.
BindingSite twentyBaseSite(long subject, bool extendsUp, long fivePrime, int mismatches = 0);
