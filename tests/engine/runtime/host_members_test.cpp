/*
 * Defines a native class, Probe, and checks how its instances, handlers and members behave when
 * scripts use them. A script's new makes a Probe that counts itself in live_probes, poke calls
 * back the script function stored through onPoke, and the destructor takes the count down again.
 * The count thus shows when an instance really ends. The remaining cases cover wrapped native
 * pointers and calls from native code into scripts.
 */
#include "engine/runtime/host_members.h"

#include "tests/engine/runtime/test_engine.h"

namespace tolvex {
namespace {

// Shared by all cases in this file. Each relies on the engines before it having ended their
// probes, or its counts would start too high.
int live_probes = 0;

struct Probe : HostInstance {
  Probe() { ++live_probes; }
  ~Probe() override { --live_probes; }

  // Set from a script through onPoke and called by Poke.
  ScriptHandler on_poke;
  int pokes = 0;
};

ScriptValue Poke(HostCall& call) {
  // The handler may delete this very object, and the reference is used again after the call. The
  // instance therefore has to last until the method returns.
  Probe& probe = call.self<Probe>();
  probe.on_poke.call(probe.scriptValue());
  return Integer(++probe.pokes);
}

void SetOnPoke(HostCall& call) {
  // A value that is not a function leaves the former handler in place.
  call.self<Probe>().on_poke.assign(call.ctx, call.arg(0));
}

// onPoke has no getter, so it can be set but not read through one. live belongs to the class and
// needs no instance.
constexpr Member kProbeMembers[] = {
    Method("poke", Poke),
    Property("onPoke", nullptr, SetOnPoke),
    StaticProperty("live", [](HostCall&) { return Integer(live_probes); }),
};
constexpr ClassDefinition kProbeClass = {"Probe", kProbeMembers,
                                         [](HostCall& call) { return call.newInstance<Probe>(); }};

struct ProbeEngine : TestEngine {
  ProbeEngine() { DefineClass(ctx, kProbeClass); }
};

TEST_CASE_FIXTURE(ProbeEngine, "instance members need an instance, and static ones do not") {
  // poke called on the class gives undefined instead of ending the script, while the static live
  // is also found through an instance.
  CHECK(run("p = new Probe(); [p.poke(), Probe.poke(), p.live, Probe.live, p, Probe].join();") ==
        "1,undefined,1,1,[object Probe],[object Probe]");
  // Writing to live, which has no setter, changes nothing. A name the class doesn't know is kept
  // on that one instance.
  CHECK(run("p.live = 5; p.extra = 6; [p.live, p.extra, Probe.extra].join();") == "1,6,undefined");
}

TEST_CASE_FIXTURE(ProbeEngine, "an instance ends once: deleted, collected or with its engine") {
  // After the first delete the other values still refer to the object, but its native part is
  // gone: deleting it again does not count down twice, and poke gives undefined.
  CHECK(run("a = new Probe(); b = a; delete a; c = b; delete c; Probe.live + ',' + b.poke();") ==
        "0,undefined");
  // The first probe is held by nothing and goes with the collection after the run. The second ends
  // with the engine.
  run("new Probe(); kept = new Probe(); b = 0;");
  CHECK(live_probes == 1);
  engine.reset();
  CHECK(live_probes == 0);
}

TEST_CASE_FIXTURE(ProbeEngine, "a handler may delete the object whose method is calling it") {
  // During the handler the count is still 1 although p has been deleted. It falls to 0 once poke
  // has returned its result.
  CHECK(run("function Drop() { delete p; during = Probe.live; }"
            "p = new Probe(); p.onPoke = Drop; result = p.poke();"
            "[result, during, Probe.live].join();") == "1,1,0");
}

TEST_CASE_FIXTURE(ProbeEngine, "a handler keeps only functions, and only while its engine lives") {
  // Declared here so that it outlives the engine, which the last checks need.
  ScriptHandler handler;
  run("function Twice(n) { return 2 * n; }");
  handler.assign(ctx, GetGlobal(ctx, "Twice"));
  handler.assign(ctx, Integer(1));
  // From here on the handler alone keeps the function alive through the collection that ends this
  // run.
  run("Twice = 0;");
  CHECK(handler.call(Null(), {Integer(21)})->integer == 42);

  engine.reset();
  CHECK_FALSE(handler);
  CHECK_FALSE(handler.call(Null()));
}

TEST_CASE_FIXTURE(TestEngine, "two values that wrap one native instance are equal") {
  // The first two values are separate objects around the same pointer, and comparison goes by the
  // pointer. The integers themselves are not read.
  HostClass& host_class = NewHostClass(ctx);
  int first = 0, second = 0;
  SetGlobal(ctx, "a", MakeHostObject(ctx, host_class, &first));
  SetGlobal(ctx, "b", MakeHostObject(ctx, host_class, &first));
  SetGlobal(ctx, "c", MakeHostObject(ctx, host_class, &second));
  CHECK(run("[a == b, a === b, a != b, a == c, a === c, a !== c].join()") ==
        "true,true,false,false,false,true");
}

TEST_CASE_FIXTURE(TestEngine, "an object handed to a script can be read after the call") {
  run("function Fill(o) { o.value = 'a' + 1; o = null; }");
  const ScriptValue object = NewObjectValue(ctx);
  REQUIRE(CallGlobalFunction(ctx, "Fill", {object}));
  // The string was made inside the call, and the script has let go of the object, so both must
  // survive the end of the call.
  CHECK(ValueToAnsi(ctx, GetProperty(ctx, object.object, "value")) == "a1");
}

TEST_CASE_FIXTURE(TestEngine, "a call that fails says why and leaves the stack as it was") {
  run("function Fail() { try { Object(null, 0); } finally {} }");
  // Each failure below leaves by another way: an error passing through a finally, a value that
  // can't be called, and a method that doesn't exist. All must bring the pointer back here.
  const ScriptValue* const pointer = ctx.stack.pointer;

  CHECK_FALSE(CallGlobalFunction(ctx, "Fail", {Integer(1)}));
  CHECK(ctx.message == "Runtime error: Can't convert to object");
  CHECK_FALSE(CallGlobalFunction(ctx, Undefined()));
  CHECK(ctx.message == "Warning: call a undefined function");
  CHECK_FALSE(CallMethodByName(ctx, NewObjectValue(ctx), "nothing"));
  CHECK(ctx.message == "Warning: unknown method \"nothing\"");

  CHECK(ctx.stack.pointer == pointer);
  CHECK_FALSE(IsScriptRunning(ctx));
}

}  // namespace
}  // namespace tolvex
