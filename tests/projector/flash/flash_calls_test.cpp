// The wrappers against the stand-in. FlashPlayer's tests take each member in turn.
#include "projector/flash/flash_calls.h"

#include <doctest/doctest.h>

#include "framework/handles.h"

using namespace tolvex;

namespace {

ComPtr<IDispatch> NewControl() {
  CoInitialize(nullptr);
  const auto get_class =
      FindExport<LPFNGETCLASSOBJECT>(LoadLibraryA("flash_standin.ocx"), "DllGetClassObject");
  REQUIRE(!!get_class);
  ComPtr<IClassFactory> factory;
  REQUIRE(get_class(kFlashClassId, IID_IClassFactory, factory.putVoid()) == S_OK);
  ComPtr<IDispatch> control;
  REQUIRE(factory->CreateInstance(nullptr, IID_IDispatch, control.putVoid()) == S_OK);
  return control;
}

}  // namespace

TEST_CASE("arguments arrive in their order, and results come back") {
  const auto control = NewControl();
  IDispatch* const flash = control.get();
  CHECK(FlashPan(flash, 1, -2, 3));
  CHECK(FlashPutMenu(flash, false));
  CHECK(FlashTSetPropertyNum(flash, u"/clip", 4, 2.5));
  CHECK(FlashPutMovieAnsi(flash, "caf\xE9.swf"));
  CHECK(
      FlashGetVariable(flash, u"$calls") ==
      uR"(Pan(1, -2, 3); put Menu(false); TSetPropertyNum("/clip", 4, 2.5); put Movie("café.swf"))");

  CHECK(FlashGetMenu(flash) == false);
  CHECK(FlashGetLoop(flash) == true);
  CHECK(FlashGetBackgroundColor(flash) == -1);
}

TEST_CASE("no text is not the empty text") {
  const auto control = NewControl();
  CHECK(FlashGetBase(control.get()) == std::nullopt);
  CHECK(FlashPutBase(control.get(), {}));
  CHECK(FlashGetBase(control.get()) == u"");
}

TEST_CASE("a control that fails and no control at all give nothing") {
  const auto control = NewControl();
  FlashSetVariable(control.get(), u"$fail", u"true");
  for (IDispatch* flash : {control.get(), static_cast<IDispatch*>(nullptr)}) {
    CHECK_FALSE(FlashPlay(flash));
    CHECK_FALSE(FlashPutQuality(flash, 1));
    CHECK(FlashGetLoop(flash) == std::nullopt);
  }
}
