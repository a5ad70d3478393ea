// The instructions that sources compile to, before and after the optimiser. What they do when they
// run is the subject of the scripts in tests/engine/language/.
#include <doctest/doctest.h>

#include "tests/engine/compiler/compiling.h"

namespace tolvex {
namespace {

struct Case {
  std::string source;
  std::string code;
};

// Compiles each source with the given flags and compares the whole listing. The messages are
// checked first, with REQUIRE, so that a source that fails to compile ends the test before its
// image is read.
void CheckCode(uint32_t flags, std::initializer_list<Case> cases) {
  for (const Case& test : cases) {
    CAPTURE(test.source);
    const Compiled compiled = Compile(test.source, flags);
    REQUIRE(compiled.messages == "");
    CHECK(Disassemble(*compiled.image) == test.code);
  }
}

// Looks for a run of instructions anywhere in the listing, for cases where the code around it does
// not matter.
bool OptimizedCodeHas(const std::string& source, std::string_view part) {
  return Disassemble(Compile(source).image.value()).find(part) != std::string::npos;
}

// Arguments are pushed last to first, then their count, then the function. Collapse(n) removes n
// values from under the top one, so the four pushed for f(a, b) go and the result stays. An array
// literal passes its count negated, -2 for "[1,]". Jumps count instructions from the jump itself,
// so +1 is the next one. a-- copies the value before the subtraction and ++a after the addition,
// which leaves the old or the new value as the result.
TEST_CASE("expressions compile to their instruction sequences") {
  CheckCode(
      kCompileUnoptimized,
      {
          {"3, 4, -1, ~a",
           "Push3 Pop PushConst(4) Pop Push1 Neg Pop GetGlobal(a) PushConst(-1) BitXor"},
          {"f(a, b)", "GetGlobal(b) GetGlobal(a) Push2 GetGlobal(f) Call Collapse(4)"},
          {"o.m(0, 0, 0, 1)",
           "Push1 Push0 Push0 Push0 PushInt(4) GetGlobal(o) CallMethod(m) Collapse(6)"},
          {"new C", "Push0 GetGlobal(C) New Swap Collapse(2)"},
          {"[1,]", "PushUndefined Push1 PushInt(-2) GetGlobal(Array) New Swap Collapse(4)"},
          {"({a: 1, 'b': 2, 9: 3})",
           "Push0 GetGlobal(Object) New Swap Collapse(2) Dup Push3 Swap PushInt(9) SetElem "
           "Dup Push2 Swap PushConst('b') SetElem Dup Push1 Swap SetProp(a)"},
          {"o.p *= 2", "GetGlobal(o) GetProp(p) Push2 Mul Dup GetGlobal(o) SetProp(p)"},
          {"a--, ++a",
           "GetGlobal(a) Dup Push1 Sub SetGlobal(a) Pop GetGlobal(a) Push1 Add Dup SetGlobal(a)"},
          {"delete a, delete this[0]", "PushNull ReleaseGlobal(a) Pop GetArg(0) Push0 DeleteElem"},
          // Only a value that is known to be a boolean gets the cheap jump.
          {"(0 < 1 && true) ? 2 : 3",
           "Push0 Push1 Lt Dup JumpIfClear(+3) Pop PushTrue JumpIfClear(+3) Push2 Jump(+2) Push3"},
          {"(!0 || true) ? 2 : 3",
           "Push0 Not Dup JumpIfTrue(+3) Pop PushTrue JumpIfFalse(+3) Push2 Jump(+2) Push3"},
      });
}

// The number after the pattern holds the flags as bits: "gig" gives 3, as a repeated g adds
// nothing, and "m" gives 4. Character escapes such as \x41 are resolved and an escaped line end
// vanishes, but \d and \/ stay for the regular expression itself. Pattern and flags must both
// count when constants are shared, since /ag/ and /a/g consist of the same letters. After an
// operand a slash is a division.
TEST_CASE("a regular expression keeps its own escapes, and is a constant apart from its like") {
  CheckCode(0, {
                   {R"(/a\/b\\n\d\cJ/gig)", R"(PushConst(/a\/b\\n\d\cJ/3))"},
                   {"/\\t\\x41\\\n\\u0042\\060/m", "PushConst(/\tAB0/4)"},
                   {"/ag/, /a/g", "PushConst(/ag/0) Pop PushConst(/a/1)"},
                   {"a / b / g", "GetGlobal(a) GetGlobal(b) Div GetGlobal(g) Div"},
               });
}

// At the top level var makes a global, inside a block a local slot, which is free again when its
// block ends: b and c both get slot 1. Leaving for-in by break lands one instruction after the
// normal exit, because only the exit has an extra value to pop. The tests of a switch follow its
// bodies, so a failed last test jumps back to the default. A return inside try removes the handler
// first. A finally is reached with a boolean that tells whether to throw again afterwards.
TEST_CASE("statements compile to their instruction sequences") {
  CheckCode(
      kCompileUnoptimized,
      {
          {"var a, b = 1", "Push1 SetGlobal(b) PushUndefined"},
          {"{ var a = 1; } { var b = 2; }",
           "Reserve(1) Push1 SetLocal(0) Push2 SetLocal(0) PushUndefined"},
          {"{ var a; { var b = 1; } var c = 2; }",
           "Reserve(3) Push1 SetLocal(1) Push2 SetLocal(1) PushUndefined"},
          {"for (;; 1) continue",
           "PushTrue JumpIfClear(+5) Jump(+1) Push1 Pop Jump(-5) PushUndefined"},
          {"for (k in o) break",
           "GetGlobal(o) Dup Push0 Swap Push0 EnumNext JumpIfClear(+11) SetGlobal(k) Jump(+10) "
           "Push1 Add Dup Rotate(-3) Dup Rotate(4) Swap Jump(-11) Pop Drop(2) PushUndefined"},
          {"switch (0) { default: case 1: }",
           "Push0 Jump(+2) Jump(+5) Dup Push1 StrictEq JumpIfClear(-4) Jump(+1)"},
          {"with (o) { var v = a; v(); delete v; }",
           "Reserve(1) GetGlobal(o) PushWith GetName(a) SetLocal(0) Push0 GetLocal(0) CallName(v) "
           "Collapse(2) Pop PushNull DeleteName(v) Pop PopWith(1) PushUndefined"},
          {"try return 1; finally;",
           "PushTry(+7) Push1 PopTry(1) Return PopTry(1) PushFalse Jump(+2) PushTrue "
           "JumpIfClear(+2) Throw PushUndefined"},
          {"try; catch (e if g);",
           "Reserve(1) PushTry(+4) PopTry(1) PushFalse Jump(+28) PushFalse Swap PushTry(+23) "
           "Dup SetLocal(0) PushTry(+5) GetGlobal(g) PopTry(1) JumpIfFalse(+9) Jump(+3) Pop "
           "Jump(+6) "
           "Swap Pop PushTrue Swap Jump(+1) PopTry(1) Swap JumpIfSet(+3) PushTrue Jump(+6) "
           "Pop PushFalse Jump(+3) Collapse(2) PushTrue JumpIfClear(+2) Throw PushUndefined"},
      });
}

// A function finds this in argument 0, the argument count in 1 and its parameters from 2 on, so b
// is GetArg(3). Each one starts by padding its arguments to two plus the number of parameters, so
// that a missing one can still be read. An inner function is stored as a property of the outer.
// Only a function that mentions arguments pays for the loop that copies them into an object, with
// length and callee.
TEST_CASE("functions come first, the inner before the outer") {
  CheckCode(
      kCompileUnoptimized,
      {
          {"function f(a, b) { function g() {} return b; } h = function () {}",
           "GetArg(1) Inc2 PadArgs(2) PushUndefined Return "
           "GetArg(1) Inc2 PadArgs(4) GetGlobal(@F_0) GetGlobal(f) SetProp(g) "
           "GetArg(3) Return PushUndefined Return "
           "GetArg(1) Inc2 PadArgs(2) PushUndefined Return "
           "GetGlobal(@F_1) Dup SetGlobal(h)"},
          {"function f() { arguments; }",
           "GetArg(1) Inc2 PadArgs(2) Reserve(1) "
           "Push0 GetGlobal(Object) New Swap Collapse(2) SetLocal(0) Push0 "
           "Dup GetArg(1) Ge JumpIfSet(+11) Dup Dup Inc2 ArgAt Swap GetLocal(0) Swap SetElem "
           "Inc Jump(-13) GetLocal(0) SetProp(length) GetGlobal(f) GetLocal(0) SetProp(callee) "
           "GetLocal(0) Pop PushUndefined Return"},
      });
}

// A value that is assigned and then discarded needs no Dup, but -(a = 1) uses it and keeps one.
// Collapse(2) and Pop after a call merge into Drop(3). In the nested loop a false b jumps straight
// back to the loop's test, not to another jump.
TEST_CASE("the optimiser drops needless copies, constant tests, detours and unreachable code") {
  CheckCode(0, {
                   {"a = 1; o[0] = 2; a++; 3",
                    "Push1 SetGlobal(a) Push2 GetGlobal(o) Push0 SetElem "
                    "GetGlobal(a) Push1 Add SetGlobal(a) Push3"},
                   {"-(a = 1); 2", "Push1 Dup SetGlobal(a) Neg Pop Push2"},
                   {"f(); 1", "Push0 GetGlobal(f) Call Drop(3) Push1"},
                   {"while (true) a", "GetGlobal(a) Pop Jump(-2)"},
                   {"if (false) a; else b", "GetGlobal(b) Pop PushUndefined"},
                   {"while (a) if (b) c",
                    "GetGlobal(a) JumpIfFalse(+6) GetGlobal(b) JumpIfFalse(-3) GetGlobal(c) Pop "
                    "Jump(-6) PushUndefined"},
                   {"return 1; if (a) b; c", "Push1 Return"},
               });
}

TEST_CASE("a store is dropped only when nothing can read the local afterwards") {
  CHECK(OptimizedCodeHas("{ var t = a; return t; }", "GetGlobal(a) Return"));
  // t.p may throw, but the handler never reads t, so the store can still go.
  CHECK(OptimizedCodeHas("try { var t = a; t.p; } catch (e) {}", "GetGlobal(a) GetProp(p)"));

  const char* const kept = "GetGlobal(a) SetLocal(0) GetLocal(0)";
  // The delete still needs the local after its last ordinary read.
  CHECK(OptimizedCodeHas("{ var t = a; t.p; delete t; }", kept));
  // If t.p throws, "t = 0" never runs and the finally block reads the first value. The later store
  // therefore does not make the earlier one dead.
  CHECK(OptimizedCodeHas("{ var t; try { t = a; t.p; t = 0; } finally { t.q; } }", kept));

  // Each repeated declaration takes a slot of its own, even under the same name, so t lands in the
  // slot asked for.
  const auto in_slot = [](int slot) {
    return "{" + Repeated("var unused;", slot) + "var t = a; return t; }";
  };
  // Slots 0 to 31 are optimised. From slot 32 on a store is kept, though it is just as useless.
  CHECK_FALSE(OptimizedCodeHas(in_slot(31), "SetLocal"));
  CHECK(OptimizedCodeHas(in_slot(32), "SetLocal(32) GetLocal(32)"));
}

}  // namespace
}  // namespace tolvex
