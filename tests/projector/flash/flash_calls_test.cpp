// The wrappers and the player menu, against the stand-in.
// FlashPlayer's tests take each member in turn.
#include "objects/host/flash_calls.h"

#include <doctest/doctest.h>

#include <vector>

#include "framework/handles.h"
#include "projector/flash/player_menu.h"
#include "projector/res/resource_ids.h"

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

TEST_CASE("a quality is put only when the control reads another text, case and all") {
  const auto control = NewControl();
  IDispatch* const flash = control.get();
  FlashPutQuality2(flash, u"medium");
  FlashGetVariable(flash, u"$calls");
  long zoom_level = 0;
  CHECK(RunPlayerMenuCommand(flash, ID_FLASH_QUALITY_MEDIUM, zoom_level));
  CHECK(RunPlayerMenuCommand(flash, ID_FLASH_QUALITY_MEDIUM, zoom_level));
  CHECK(FlashGetVariable(flash, u"$calls") ==
        uR"(get Quality2; put Quality2("Medium"); get Quality2)");
}

TEST_CASE("the player menu shows the state that its commands leave") {
  const auto control = NewControl();
  const UniqueMenu menu(CreatePopupMenu());
  const HMENU nested = CreatePopupMenu();
  AppendMenuA(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(nested), "Player");
  for (UINT id = ID_FLASH_REWIND; id <= ID_FLASH_ACTUAL_SIZE; ++id) AppendMenuA(nested, 0, id, "");

  using Ids = std::vector<UINT>;
  long zoom_level = 0;
  const auto marked_after = [&](const Ids& commands) {
    for (const UINT command : commands) {
      CHECK(RunPlayerMenuCommand(control.get(), command, zoom_level));
    }
    UpdatePlayerMenu(control.get(), menu.get(), zoom_level);
    Ids marked;
    for (UINT id = ID_FLASH_REWIND; id <= ID_FLASH_ACTUAL_SIZE; ++id) {
      if (GetMenuState(nested, id, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED)) marked.push_back(id);
    }
    return marked;
  };

  // Play is not checked while there is no movie.
  CHECK(marked_after({}) ==
        Ids{ID_FLASH_ZOOM_OUT, ID_FLASH_SHOW_ALL, ID_FLASH_QUALITY_HIGH, ID_FLASH_LOOP});
  FlashPutMovie(control.get(), u"a.swf");
  CHECK(
      marked_after({ID_FLASH_ZOOM_IN, ID_FLASH_ACTUAL_SIZE, ID_FLASH_QUALITY_LOW, ID_FLASH_LOOP}) ==
      Ids{ID_FLASH_QUALITY_LOW, ID_FLASH_PLAY, ID_FLASH_ACTUAL_SIZE});
  // A scale mode that has no item leaves the marks as they were.
  FlashPutScaleMode(control.get(), 2);
  FlashPutQuality2(control.get(), u"low");
  CHECK(marked_after({ID_FLASH_ZOOM_OUT, ID_FLASH_PLAY}) ==
        Ids{ID_FLASH_ZOOM_OUT, ID_FLASH_ACTUAL_SIZE});
}
