/*
 * Checks that IniText edits a settings text in place, leaving comments, order and other sections
 * as they were. Each case builds an object from a text, changes it and compares the whole of
 * text(), so a stray change anywhere shows.
 */
#include "objects/system/registry/ini_text.h"

#include <doctest/doctest.h>

namespace tolvex {

constexpr char kFile[] =
    "; settings\r\n"
    "[Game]\r\n"
    "  Level = 3\r\n"
    ";Level=commented\r\n"
    "name=ann\r\n"
    "\r\n"
    "[other]\n"
    "level=9\n";

TEST_CASE("a change touches only its own line, found as the profile functions find it") {
  // Names match without regard to case or outer blanks. The changed line takes the caller's
  // spelling, LEVEL=4, while the heading stays [Game]. A new key goes before the blank line that
  // ends the section, and removing from a missing section adds nothing.
  IniText ini(kFile);
  ini.setValue(" game ", "LEVEL", "4");
  ini.setValue("game", "lives", "2");
  ini.removeKey("other", "level");
  ini.removeKey("missing", "level");
  CHECK(ini.text() ==
        "; settings\r\n"
        "[Game]\r\n"
        "LEVEL=4\r\n"
        ";Level=commented\r\n"
        "name=ann\r\n"
        "lives=2\r\n"
        "\r\n"
        "[other]\r\n");
}

TEST_CASE("a value is read as the first of its key, without the blanks around it") {
  const IniText ini(kFile);
  CHECK(ini.value("GAME", "level") == "3");
  CHECK(ini.value("other", "level") == "9");
  CHECK_FALSE(ini.value("game", "lives"));
  CHECK_FALSE(ini.value("none", "level"));
}

TEST_CASE("a new section comes last, apart from the one before it") {
  IniText ini("[a]\r\nk=1\r\n");
  ini.setValue("b", "k", "2");
  ini.setSection("c", {"x=1", "y"});
  CHECK(ini.text() == "[a]\r\nk=1\r\n\r\n[b]\r\nk=2\r\n\r\n[c]\r\nx=1\r\ny\r\n");
  CHECK(IniText().text().empty());
}

TEST_CASE("a section's lines are replaced or removed, and every section of that name goes") {
  // The byte order mark must not hide the first heading, and it stays in front when that section
  // goes. Setting changes only the first of the two sections named a, but removing takes both.
  IniText ini("\xEF\xBB\xBF[a]\r\nk=1\r\n\r\n[b]\r\nk=2\r\n[A]\r\nk=3\r\n");
  ini.setSection("A", {"j=0"});
  CHECK(ini.text() == "\xEF\xBB\xBF[a]\r\nj=0\r\n\r\n[b]\r\nk=2\r\n[A]\r\nk=3\r\n");
  ini.removeSection("a");
  CHECK(ini.text() == "\xEF\xBB\xBF[b]\r\nk=2\r\n");
}

}  // namespace tolvex
