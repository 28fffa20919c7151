// The question before the window closes names every file with changes not saved.
#include "desk/unsaved_edits.h"

#include <gtest/gtest.h>

namespace {

TEST(UnsavedEdits, TheQuestionNamesEachFile) {
    EXPECT_EQ(unsavedEditsQuestion({"quorlen.conf"}), "The changes to quorlen.conf are not saved.");
    EXPECT_EQ(unsavedEditsQuestion({"quorlen.conf", "primer3.conf"}),
              "The changes to quorlen.conf and primer3.conf are not saved.");
    EXPECT_EQ(unsavedEditsQuestion({"a", "b", "c"}), "The changes to a, b and c are not saved.");
}

} // namespace
