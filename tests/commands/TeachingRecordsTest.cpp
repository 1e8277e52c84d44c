// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands record for the teaching views (how a Romberg or Newton
// run ended) and the tables' text.
#include <gtest/gtest.h>

#include <memory>

#include "MainCommands.h"
#include "TableText.h"

namespace {

using kurvilo::RunEnd;

// Row headings first on every line, the corner empty; a missing cell an
// empty field; a number written exactly.
TEST(TableText, RowHeadingsMissingCellsAndNumbers) {
    const kurvilo::TableTextSource table{
        {"Ordnung 2", "Änderung"}, true, {"2^0", "2^1"}, {{{"1", 1}, {}}, {{"0,3333", 1.0L / 3}, {"–", {}}}}};
    EXPECT_EQ(kurvilo::TableText(table, ";", ','),
              ";Ordnung 2;Änderung\n2^0;1;\n2^1;0,33333333333333333334;–\n");
    EXPECT_EQ(kurvilo::TableText(table, "\t", '.'),
              "\tOrdnung 2\tÄnderung\n2^0\t1\t\n2^1\t0.33333333333333333334\t–\n");
}

// A Romberg run that started is recorded with its end; another rule, a
// refusal and unread fields leave none.
TEST(TeachingRecords, RombergRunEnds) {
    const struct {
        const char* function;
        const char* a;
        const char* b;
        int rule;
        const char* count;
        RunEnd end;
        const char* error;
    } cases[] = {
        {"x^2", "0", "1", 6, "4", RunEnd::Completed, ""},
        {"x^5", "-1E1000", "1E1000", 6, "4", RunEnd::Failed, nullptr},
        {"x^2", "0", "1", 6, "31", RunEnd::None, ""},
        {"x^2", "0", "1", 2, "4", RunEnd::None, ""},
        {"x^2", "x", "1", 6, "4", RunEnd::None, ""},
    };
    for (const auto& c : cases) {
        const bool cancel = false;
        auto record = std::make_unique<kurvilo::RombergRecord>();
        const kurvilo::CommandOutcome outcome =
            kurvilo::IntegrateCommand({c.function, c.a, c.b, ','}, c.rule, c.count, cancel, kurvilo::NoPass{},
                                      kurvilo::OneThreadPlan(), record.get());
        EXPECT_EQ(record->End, c.end) << c.function << " " << c.count;
        if (c.error)
            EXPECT_EQ(record->Error, c.error);
        else
            EXPECT_EQ(kurvilo::ErrorBoxText(record->Error), *outcome.Error);
    }
}

TEST(TeachingRecords, NewtonRunEnds) {
    kurvilo::NewtonRecord steps;
    kurvilo::IterationRun run;
    kurvilo::IterateCommand({"x^2-2", "0", "2", ','}, "1", "10", &steps, &run);
    EXPECT_EQ(run.End, RunEnd::Completed);
    EXPECT_EQ(run.Precision, 10);
    EXPECT_FALSE(steps.Iterates.empty());
    kurvilo::IterationRun failed;
    const kurvilo::CommandOutcome outcome =
        kurvilo::IterateCommand({"x^2-2", "0", "2", ','}, "y", "10", &steps, &failed);
    EXPECT_EQ(failed.End, RunEnd::Failed);
    EXPECT_EQ(kurvilo::ErrorBoxText(failed.Error), *outcome.Error);
    kurvilo::IterationRun unread;
    kurvilo::IterateCommand({"x^", "0", "2", ','}, "1", "10", &steps, &unread);
    EXPECT_EQ(unread.End, RunEnd::None);
}

}  // namespace
