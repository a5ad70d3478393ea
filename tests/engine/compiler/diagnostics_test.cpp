// What the compiler says about sources that are wrong, doubtful or too large.
#include <doctest/doctest.h>

#include "base/format.h"
#include "tests/engine/compiler/compiling.h"

namespace tolvex {
namespace {

// One source that must not compile, with the message it must give. The text leaves out the level,
// the line and the prefix, which CheckRefusals adds.
struct Refusal {
  std::string source;
  std::string text;
  // Counted from zero, so an error on the first line needs no value here, and one newline before
  // the error makes it 1.
  int line = 0;
};

// Compiles each source without flags and expects no image and exactly one message. The prefix is
// what a group of messages has in common: "syntax error: " for the parser's complaints, empty for
// the others.
void CheckRefusals(const char* prefix, std::initializer_list<Refusal> refusals) {
  for (const Refusal& refusal : refusals) {
    // Some sources repeat a piece 20,000 times, so a failure shows just the first 60 characters.
    CAPTURE(refusal.source.substr(0, 60));
    const Compiled compiled = Compile(refusal.source);
    CHECK_FALSE(compiled.image);
    // The whole of the messages is compared, not searched, so a second error after the first, or a
    // warning beside it, fails the check too.
    CHECK(compiled.messages ==
          Format("error: line %d: %s%s\r\n", refusal.line, prefix, refusal.text.c_str()));
  }
}

// "name0, name1, ..."
std::string NameList(int count) {
  // The first name is there before the loop, so the list has at least one name whatever the count.
  // A count of 3 gives "name0, name1, name2".
  std::string list = "name0";
  for (int i = 1; i < count; ++i) list += Format(", name%d", i);
  return list;
}

TEST_CASE("a malformed token is an error, and an unterminated one is reported where it began") {
  CheckRefusals("", {
                        {"\nx = 'one\ntwo", "unterminated string constant", 1},
                        {"'\n\\", "unterminated string constant"},
                        {"'\\x4", "unterminated string constant"},
                        {"#'\\", "unterminated character constant"},
                        {"x = /a\n\\/", "unterminated regular expression constant"},
                        {"x = /\\c/", "unterminated regular expression constant"},
                        {"'\n\\x4'", "illegal character '\\x4''", 1},
                        {"x = /\\u00g1/", "illegal unicode character '\\u00g1'"},
                        {"#'ab'", "illegal character"},
                        {"1e+;", "invalid exponent part in a decimal literal"},
                        {"09", "missing ;"},
                        {"// one\n/* two\n*/ #! three\n'a\\\nb\nc'; a b", "missing ;", 5},
                    });
}

TEST_CASE("a syntax error says what was missing") {
  CheckRefusals("syntax error: ",
                {
                    {"x =", "invalid expression"},
                    {"x += function () {}", "invalid expression"},
                    {"f(function () {})", "invalid expression"},
                    {"(1", "invalid expression"},
                    {"a ? b", "missing : in conditional expression"},
                    {"a.\nif", "illegal identifier", 1},
                    {"a[1", "missing ] in index expression"},
                    {"f(1 2)", "missing ) after argument list"},
                    {"[1 2]", "missing ] after element list"},
                    {"x = {1.5: 1}", "invalid property id"},
                    {"x = {a}", "missing : after property id"},
                    {"x = {a: 1 b: 2}", "missing } after property list"},
                    {"class", "invalid statement"},
                    {"\x80", "invalid statement"},
                    {"a\n: b", "invalid statement"},
                    {"a:", "invalid label"},
                    {"{ a;\n\n)", "missing } after block"},
                    {"var;", "missing variable name"},
                    {"var a, 1", "illegal identifier"},
                    {"var f = function () {}", "invalid variable initialization"},
                    {"function f {}", "missing ( before formal parameters"},
                    {"function f(a,) {}", "illegal identifier"},
                    {"function f(a b) {}", "missing ) after formal parameters"},
                    {"function f() return", "invalid function body"},
                    {"function f() { return }", "invalid return"},
                    {"throw;", "invalid throw"},
                    {"if a", "missing ( before condition"},
                    {"while ()", "invalid condition expression"},
                    {"do; while (a", "missing ) after condition"},
                    {"do; until (a)", "missing while after do-loop body"},
                    {"for a", "missing ( after for"},
                    {"for ()", "invalid for-loop initializer or for-in expression"},
                    {"for (a)", "missing ; after for-loop initializer"},
                    {"for (;)", "invalid for-loop condition expression"},
                    {"for (; a)", "missing ; after for-loop condition"},
                    {"for (;;;)", "invalid for-loop control expression"},
                    {"for (a in b;", "missing ) after for-loop control"},
                    {"for (a.b in c);", "illegal identifier"},
                    {"for (var a, b in c);", "more than one variable declaration"},
                    {"with a", "missing ( before with-statement object"},
                    {"with (a)", "invalid with block"},
                    {"switch ()", "invalid switch expression"},
                    {"switch (a) case", "missing { before switch body"},
                    {"switch (a) { b", "missing } after switch block"},
                    {"switch (a) { case:", "invalid case expression"},
                    {"switch (a) { default;", "missing : after case label"},
                    {"try {}", "missing catch or finally after try"},
                    {"try {} catch {}", "missing ( before catch"},
                    {"try {} catch () {}", "missing identifier in catch"},
                    {"try {} catch (e, f) {}", "missing ) after catch"},
                });
}

TEST_CASE("a statement that parses but means nothing is an error") {
  CheckRefusals("", {
                        {"switch (a) { default:\ndefault: }", "more than one switch default", 1},
                        {"break;\nlast;", "invalid break", 1},
                        {"a: while (1) break b;", "invalid break"},
                        {"while (1) f = function () { break; }", "invalid break"},
                        {"a: switch (1) { default: continue; }", "invalid continue"},
                        {"f() = 1", "invalid assignment target"},
                        {"1++", "invalid assignment target"},
                        {"delete this", "invalid delete operand"},
                        {"a + b = 1", "missing ;"},
                    });
}

// Both sides of each limit are tried, so moving a limit by one in either direction fails here.
// 32767 is the largest signed 16-bit number. The 125 parameters and the two cells before them,
// this and the count of arguments, come to 127, the largest signed byte.
TEST_CASE("what does not fit its operand is refused") {
  // The commas in these lists are part of the source, so the text grows with the count and the
  // limit is met by real declarations.
  CHECK(Compile("function f(" + NameList(125) + ") {}").image);
  CHECK(Compile("{ var " + NameList(32767) + "; }").image);
  CheckRefusals("", {
                        {"function f(" + NameList(126) + ") {}", "too many formal parameters"},
                        {"{ var " + NameList(32768) + "; }", "too many local variables"},
                    });
}

// A parser that calls itself for each level would run out of native stack on sources like these,
// which ends the process instead of giving a message. The refusal has to come while the nesting is
// still being read.
TEST_CASE("no depth of nesting exhausts the stack, and no doubling of code the memory") {
  // Each piece opens something that the next one stands inside, and nothing is closed afterwards.
  // The sources are thus incomplete as well, and the expected message shows that the depth is
  // noticed before the missing end. The last piece goes down through many levels of operator
  // precedence in one repetition, so the depth cannot be counted in brackets alone.
  for (const char* piece : {"(",
                            "[",
                            "x={a:",
                            "{",
                            "-",
                            "new ",
                            "f(",
                            "a[",
                            "a=",
                            "a?b:",
                            "l:",
                            "if(a)",
                            "do ",
                            "for(;;)",
                            "for(a in b)",
                            "with(a)",
                            "try ",
                            "try;catch(e)",
                            "switch(a){default:",
                            "function f(){",
                            "a=function(){",
                            "a||b&&c|d^e&f==g<h<<i+j*("}) {
    CheckRefusals("", {{Repeated(piece, 20'000), "nested too deeply"}});
  }
  // The chains of .b and () open nothing that the next link stands inside, but each link has all
  // the earlier ones as its operand, so they count as nesting too. The third source is only 60
  // deep and meets another limit: if every ++ had the code of its operand written twice, the
  // innermost would be there 2 to the 60th times.
  CheckRefusals("", {
                        {"a" + Repeated(".b", 20'000), "nested too deeply"},
                        {"a" + Repeated("()", 20'000), "nested too deeply"},
                        {Repeated("a[", 60) + "0" + Repeated("]++", 60), "expression too complex"},
                    });
  // The limits must still leave room for deep sources that are sound: 390 catches inside one
  // another, and 190 pairs of parentheses.
  CHECK(Compile(Repeated("try;catch(e)", 390) + ";").image);
  CHECK(Compile(Repeated("(", 190) + "1" + Repeated(")", 190)).image);
}

TEST_CASE("warnings leave the source compiled, and two kinds are given only on request") {
  const std::string source = "a = '\\q\n\n';\nb\n++c;\nreturn\n1;";
  const std::string escape = "warning: line 0: unknown escape sequence '\\q'\r\n";
  CHECK(Compile(source).image);
  CHECK(Compile(source).messages == escape);
  // The string holds two newlines but gives one warning, on the line where the string starts.
  CHECK(Compile(source, kCompileWarnLineTerminators).messages ==
        escape +
            "warning: line 0: ECMAScript don't allow line terminators in string constants\r\n");
  // Once for the operator that is left behind, and once for the statement's end.
  CHECK(Compile(source, kCompileWarnSemicolons).messages ==
        escape + Repeated("warning: line 3: missing ;\r\n", 2) + "warning: line 5: missing ;\r\n");
}

}  // namespace
}  // namespace tolvex
