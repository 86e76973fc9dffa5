/*
 * Checks platform::guarded. It runs a callable, shows any exception that escapes it as an error
 * message, and returns so the caller goes on. bad_alloc and its subclass show as "Insufficient
 * memory" and other throws without text as "Unknown error". ScriptedUi's UnexpectedDialog passes
 * through, so an unscripted question still fails the test.
 */
#include "platform/Guarded.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace
{

TEST(Guarded, ErrorEscapingHandlerIsShownAndTheCallerGoesOn)
{
    platform::ScriptedUi ui;
    bool before = false;
    platform::guarded([&] {
        before = true;
        throw std::runtime_error("I/O error 103");
    });
    EXPECT_TRUE(before);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].kind, "message:error");
    EXPECT_EQ(ui.shown()[0].text, "I/O error 103");

    // A thrown int carries no text.
    platform::guarded([] { throw 7; });
    EXPECT_EQ(ui.messages().back(), "Unknown error");

    int runs = 0;
    platform::guarded([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    // A callable that returns normally shows nothing.
    EXPECT_EQ(ui.shown().size(), 2u);
}

// Memory that runs out in a handler is said in words, never as the name of
// the C++ exception.
TEST(Guarded, AllocationThatFailsIsShownInWords)
{
    platform::ScriptedUi ui;
    platform::guarded([] { throw std::bad_alloc(); });
    platform::guarded([] { throw std::bad_array_new_length(); });
    EXPECT_EQ(ui.messages(), (std::vector<std::string> { "Insufficient memory", "Insufficient memory" }));
    EXPECT_EQ(platform::ErrorText(std::runtime_error("I/O error 103")), "I/O error 103");
}

TEST(Guarded, UnexpectedDialogOfATestIsPassedOn)
{
    platform::ScriptedUi ui;
    EXPECT_THROW(platform::guarded([] { platform::AskYesNo("Really?"); }), platform::UnexpectedDialog);
}

} // namespace
