#include <doctest/doctest.h>

#include "framework/paths.h"
#include "projector/resources/bitmaps.h"
#include "projector/resources/resource_loader.h"
#include "projector/temp_folder.h"
#include "projector/windows_version.h"

namespace tolvex {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kPaper = RGB(10, 20, 30);

}  // namespace

TEST_CASE("the sandbox's Windows is recognised as XP") {
  CHECK(GetWindowsVersionKind() == WindowsVersionKind::kWindowsXp);
}

TEST_CASE("the packed background is loaded through a file that goes with the temporary folder") {
  std::string folder;
  {
    RunTempFolder temp_folder;
    temp_folder.Create();
    folder = temp_folder.path();
    CHECK(!LoadBackgroundBitmap("missing", kProjectorResourceType, folder));

    BITMAP info{};
    GetObjectA(LoadBackgroundBitmap("BK", kProjectorResourceType, folder).get(), sizeof info,
               &info);
    CHECK(info.bmWidth == 324);
    CHECK(FileExists(folder + "Tolvex.BK"));
  }
  CHECK(!IsDirectory(folder));
}

TEST_CASE("a bitmap is stretched, with or without the colour of its bottom-left pixel") {
  const ClientDC screen;
  const UniqueDC dc(CreateCompatibleDC(screen.get()));
  const UniqueBitmap picture(CreateCompatibleBitmap(screen.get(), 1, 2));
  const UniqueBitmap canvas(CreateCompatibleBitmap(screen.get(), 8, 8));
  {
    const ScopedSelection selection(dc.get(), picture.get());
    SetPixel(dc.get(), 0, 0, kRed);
    SetPixel(dc.get(), 0, 1, kGreen);
  }
  const ScopedSelection selection(dc.get(), canvas.get());
  const RECT area{0, 0, 8, 8};
  FillRect(dc.get(), &area, UniqueBrush(CreateSolidBrush(kPaper)).get());

  DrawTransparentBitmap(dc.get(), area, picture.get());
  CHECK(GetPixel(dc.get(), 7, 3) == kRed);
  CHECK(GetPixel(dc.get(), 7, 4) == kPaper);
  DrawStretchedBitmap(dc.get(), area, picture.get());
  CHECK(GetPixel(dc.get(), 7, 4) == kGreen);
}

}  // namespace tolvex
