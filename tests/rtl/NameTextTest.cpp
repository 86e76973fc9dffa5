#include "rtl/NameText.h"

#include <gtest/gtest.h>

namespace
{

TEST(NameText, Latin1TextAndUtf8NamesConvertOnceEachWay)
{
    // Latin-1 text from a file becomes the UTF-8 name; a UTF-8 name (an
    // older run's) stays as it is.
    EXPECT_EQ(rtl::NameFromText("Cartes c\xF4te"), "Cartes c\xC3\xB4te");
    EXPECT_EQ(rtl::NameFromText("Cartes c\xC3\xB4te"), "Cartes c\xC3\xB4te");
    EXPECT_EQ(rtl::NameFromText("/home/jos\xE9/\xFF\xC0"), "/home/jos\xC3\xA9/\xC3\xBF\xC3\x80");
    EXPECT_EQ(rtl::TextFromName("Cartes c\xC3\xB4te"), "Cartes c\xF4te");
    EXPECT_EQ(rtl::NameFromText(rtl::NameFromText("jos\xE9")), "jos\xC3\xA9");

    // ASCII is the same in every form.
    EXPECT_EQ(rtl::NameFromText("./charts/a b.cht"), "./charts/a b.cht");
    EXPECT_EQ(rtl::TextFromName("./charts/a b.cht"), "./charts/a b.cht");
}

TEST(NameText, NamesWithoutASafeLatin1FormAreStoredAsTheirBytes)
{
    // 'œ' has no Latin-1 form; "Ã©" has one, but its bytes read as UTF-8.
    for (const std::string name : { "c\xC5\x93ur", "\xC3\x83\xC2\xA9", "\xE2\x82\xAC" }) {
        EXPECT_EQ(rtl::TextFromName(name), name);
        EXPECT_EQ(rtl::NameFromText(rtl::TextFromName(name)), name);
    }
    // A name on disk that is not UTF-8 is written as it is.
    EXPECT_EQ(rtl::TextFromName("jos\xE9"), "jos\xE9");
}

TEST(NameText, MalformedUtf8IsNotUtf8)
{
    EXPECT_TRUE(rtl::IsUtf8(""));
    EXPECT_TRUE(rtl::IsUtf8("\xF0\x9F\x8C\x8A"));
    EXPECT_FALSE(rtl::IsUtf8("\xC3")); // cut short
    EXPECT_FALSE(rtl::IsUtf8("\xC0\xAF")); // overlong '/'
    EXPECT_FALSE(rtl::IsUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(rtl::IsUtf8("\xF4\x90\x80\x80")); // beyond U+10FFFF
    EXPECT_FALSE(rtl::IsUtf8("\xA9"));
}

TEST(NameText, ShownNamesAreLatin1WithAQuestionMarkForTheRest)
{
    EXPECT_EQ(rtl::ShownName("/kvx \xC3\xA9 dossier/c\xC5\x93ur"), "/kvx \xE9 dossier/c?ur");
    EXPECT_EQ(rtl::ShownName("jos\xE9"), "jos\xE9");
}

} // namespace
