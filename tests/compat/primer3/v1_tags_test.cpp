// Renaming of Primer3 version-1 input lines to version-2 tags.
#include <gtest/gtest.h>

#include <sstream>

#include "compat/primer3/v1_tags.h"

namespace {

struct lineCase {
    const char* in;
    const char* out;
};

const lineCase lineCases[] = {
    // The lines the pipeline writes.
    {"SEQUENCE=ACGTTGCA", "SEQUENCE_TEMPLATE=ACGTTGCA"},
    {"TARGET=296,11", "SEQUENCE_TARGET=296,11"},
    // The value is kept byte for byte, further "=", blanks and a carriage return included.
    {"PRIMER_SEQUENCE_ID=a=b", "SEQUENCE_ID=a=b"},
    {"PRIMER_COMMENT= two  words \r", "P3_COMMENT= two  words \r"},
    {"PRIMER_SEQUENCE_ID=", "SEQUENCE_ID="},
    // Two old names for one new tag.
    {"MARKER_NAME=m1", "SEQUENCE_ID=m1"},
    {"COMMENT=c", "P3_COMMENT=c"},
    {"PRIMER_DEFAULT_PRODUCT=100-300", "PRIMER_PRODUCT_SIZE_RANGE=100-300"},
    {"PRIMER_SELF_END=3", "PRIMER_MAX_SELF_END=3"},
    {"PRIMER_TM_SANTALUCIA=1", "PRIMER_TM_FORMULA=1"},
    // Internal-oligo tags: a prefix rename, except where the whole name changed.
    {"PRIMER_INTERNAL_OLIGO_OPT_TM=60", "PRIMER_INTERNAL_OPT_TM=60"},
    {"PRIMER_INTERNAL_OLIGO_MISHYB_LIBRARY=lib", "PRIMER_INTERNAL_MISHYB_LIBRARY=lib"},
    {"PRIMER_INTERNAL_OLIGO_SALT_CONC=50", "PRIMER_INTERNAL_SALT_MONOVALENT=50"},
    {"PRIMER_INTERNAL_OLIGO_NUM_NS=0", "PRIMER_INTERNAL_MAX_NS_ACCEPTED=0"},
    {"PRIMER_INTERNAL_OLIGO_MAX_MISHYB=12", "PRIMER_INTERNAL_MAX_LIBRARY_MISHYB=12"},
    {"PRIMER_INTERNAL_OLIGO_INPUT=ACGT", "SEQUENCE_INTERNAL_OLIGO=ACGT"},
    {"PRIMER_INTERNAL_OLIGO_EXCLUDED_REGION=5,2", "SEQUENCE_INTERNAL_EXCLUDED_REGION=5,2"},
    {"PRIMER_IO_WT_TM_GT=1", "PRIMER_INTERNAL_WT_TM_GT=1"},
    {"PRIMER_IO_WT_COMPL_END=0", "PRIMER_INTERNAL_WT_SELF_END=0"},
    {"PRIMER_IO_WT_REP_SIM=0", "PRIMER_INTERNAL_WT_LIBRARY_MISHYB=0"},
    // No version-2 equivalent: left for Primer3 to reject, not turned into another tag by a prefix rule.
    {"PRIMER_INTERNAL_OLIGO_MAX_TEMPLATE_MISHYB=12", "PRIMER_INTERNAL_OLIGO_MAX_TEMPLATE_MISHYB=12"},
    {"PRIMER_IO_WT_TEMPLATE_MISHYB=0", "PRIMER_IO_WT_TEMPLATE_MISHYB=0"},
    // Unchanged, already version 2, unknown, or no tag at all.
    {"PRIMER_PRODUCT_SIZE_RANGE=100-300", "PRIMER_PRODUCT_SIZE_RANGE=100-300"},
    {"PRIMER_FIRST_BASE_INDEX=1", "PRIMER_FIRST_BASE_INDEX=1"},
    {"SEQUENCE_TEMPLATE=ACGT", "SEQUENCE_TEMPLATE=ACGT"},
    {"PRIMER_INTERNAL_OPT_TM=60", "PRIMER_INTERNAL_OPT_TM=60"},
    {"TARGETS=1,2", "TARGETS=1,2"},
    {"sequence=acgt", "sequence=acgt"},
    {"FOO_BAR=1", "FOO_BAR=1"},
    {"SEQUENCE", "SEQUENCE"},
    {"=", "="},
    {"", ""},
};

} // namespace

TEST(Primer3V1Tags, RewritesEachLine) {
    for (const lineCase& c : lineCases)
        EXPECT_EQ(rewriteV1Line(c.in), c.out) << "line: " << c.in;
}

TEST(Primer3V1Tags, RewritesEveryRecordOfTheInput) {
    std::istringstream in("SEQUENCE=ACGT\nTARGET=1,2\n=\nPRIMER_SEQUENCE_ID=b\nSEQUENCE=GGCC\n=");
    std::ostringstream out;
    rewriteV1Input(in, out);
    EXPECT_EQ(out.str(),
              "SEQUENCE_TEMPLATE=ACGT\nSEQUENCE_TARGET=1,2\n=\nSEQUENCE_ID=b\nSEQUENCE_TEMPLATE=GGCC\n=\n");
}
