/*
 * Checks that NameComposeTable filters the text of a compose-sequence file down to the lines whose
 * quoted result a name can hold. It drops the header comment and the include line, results outside
 * Windows-1251, escapes other than an escaped quote, a quote that never closes, and an empty
 * result. The lines it keeps come back unchanged.
 */
#include "platform/compose_table.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(NameComposeTable, KeepsOnlySequencesWhoseResultANameCanHold) {
    const std::string table =
        "# UTF-8 (Unicode) compose sequences\n"
        "include \"%L\"\n"
        "<dead_acute> <space>\t\t\t: \"'\"\tapostrophe # APOSTROPHE\n"
        "<Multi_key> <less> <less>\t\t: \"«\"\tguillemotleft # LEFT-POINTING DOUBLE ANGLE\n"
        "<Multi_key> <N> <o>\t\t\t: \"№\"\tnumerosign # NUMERO SIGN\n"
        "<Multi_key> <g> <t>\t\t\t: \">\"\tgreater # a result that looks like a key's end\n"
        "<dead_acute> <e>\t\t\t: \"é\"\teacute # not in Windows-1251\n"
        "<Multi_key> <quotedbl> <space>\t: \"\\\"\"\tquotedbl # an escaped quote\n"
        "<Multi_key> <backslash> <x>\t: \"\\x41\" # an escape the game does not read\n"
        "<Multi_key> <c> <c>\t\t\t: \"Ꙋ\" # a Cyrillic letter Windows-1251 lacks\n"
        "<Multi_key> <e> <e>\t\t\t: \"ee\t# a quote that never closes\n"
        "<Multi_key> <colon> <x>\t\t: \"\"\t# nothing\n";
    // The kept lines keep their input order, their names and their trailing comments. The ">"
    // result and the escaped quote both survive, so the result is read as a whole quoted string:
    // the parser does not stop at a ">" or at the first inner quote.
    EXPECT_EQ(NameComposeTable(table),
              "<dead_acute> <space>\t\t\t: \"'\"\tapostrophe # APOSTROPHE\n"
              "<Multi_key> <less> <less>\t\t: \"«\"\tguillemotleft # LEFT-POINTING DOUBLE ANGLE\n"
              "<Multi_key> <N> <o>\t\t\t: \"№\"\tnumerosign # NUMERO SIGN\n"
              "<Multi_key> <g> <t>\t\t\t: \">\"\tgreater # a result that looks like a key's end\n"
              "<Multi_key> <quotedbl> <space>\t: \"\\\"\"\tquotedbl # an escaped quote\n");
}

}  // namespace
}  // namespace platform
