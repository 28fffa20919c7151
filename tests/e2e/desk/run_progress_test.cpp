// A real run in quorlen-desk under Xvfb tells its long parts in the progress log and moves the bar through
// them; the plots' bound trace shows only when progress is traced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/desk_process.h"
#include "support/desk_session.h"

namespace {

// The lines of text from the first that begins with from up to (not including) the first after it that
// begins with to.
std::vector<std::string> linesBetween(const std::string& text, const std::string& from,
                                      const std::string& to) {
    std::vector<std::string> between;
    bool inside = false;
    for (const std::string& line : linesOf(text)) {
        if (inside && line.rfind(to, 0) == 0)
            break;
        if (line.rfind(from, 0) == 0)
            inside = true;
        else if (inside)
            between.push_back(line);
    }
    return between;
}

TEST(DeskProgress, EachLongPartIsAnnouncedAndTheBarMovesPrimerByPrimerThroughTheBindingSiteSearch) {
    DeskSession session;
    session.work.setSetting("CONSOLE_SHOW PROGRESS", "YES");
    ASSERT_TRUE(session.start()) << session.desk->standardError();
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::string err = session.desk->standardError();

    // The shipped settings search where the primers bind in the site index first, then all at once with
    // BLAST.
    const std::size_t sites = err.find("stage 1 of 3: searching where the ");
    const std::size_t batch = err.find("stage 2 of 3: searching all ");
    const std::size_t pairs = err.find("stage 3 of 3: searching and scoring the primers of ");
    ASSERT_NE(batch, std::string::npos) << err;
    ASSERT_NE(sites, std::string::npos) << err;
    ASSERT_NE(pairs, std::string::npos) << err;
    EXPECT_LT(sites, batch);
    EXPECT_LT(batch, pairs);

    // During the binding-site search the bar starts at 0 and takes a step for each primer, to its end.
    std::vector<std::string> steps;
    for (const std::string& line : linesBetween(err, "stage 1 of 3: ", "stage 2 of 3: "))
        if (line.rfind("progress ", 0) == 0)
            steps.push_back(line);
    ASSERT_GE(steps.size(), 4u) << err;
    EXPECT_EQ(steps.front(), "progress 0 of 1");
    EXPECT_EQ(steps.back(), "progress 1 of 1");
    const std::string total = steps[1].substr(steps[1].find(" of "));
    for (std::size_t i = 1; i + 1 < steps.size(); ++i)
        EXPECT_EQ(steps[i], "progress " + std::to_string(i) + total) << "step " << i;
    EXPECT_EQ(steps[steps.size() - 2], "progress " + std::to_string(steps.size() - 2) + total);
    // The pairs keep their own values, one step a pair.
    EXPECT_NE(err.find("blasting and scoring primer 1 of "), std::string::npos);
    // With progress traced, the plots' bounds are traced too.
    EXPECT_NE(err.find("\nmmm "), std::string::npos) << err;
    session.display.requestClose(session.window);
}

TEST(DeskProgress, WithoutTracedProgressNoBoundsOrStepsGoToStandardError) {
    DeskSession session;
    session.work.setSetting("CONSOLE_SHOW PROGRESS", "NO");
    ASSERT_TRUE(session.start()) << session.desk->standardError();
    ASSERT_TRUE(session.run()) << session.desk->standardError();
    const std::string err = session.desk->standardError();
    EXPECT_NE(err.find("draw mode:"), std::string::npos) << "the plots were not evaluated";
    EXPECT_EQ(err.find("mmm "), std::string::npos) << err;
    EXPECT_EQ(err.find("progress 0 of 1"), std::string::npos) << err;
    // Progress messages, the parts among them, go to standard error only when traced.
    EXPECT_EQ(err.find("stage 1 of 3: "), std::string::npos) << err;
    session.display.requestClose(session.window);
}

} // namespace
