/*
 * Puts pictures in the hands of scripts: it loads, saves, captures and scans them, and passes
 * pixel work on to the imaging functions. A script's call arrives through the kImageMembers table,
 * and the function there reads its arguments and works on the pixels inside the ImageInstance. New
 * pictures are wrapped by NewImageValue, which turns an empty result into null. Scanning takes
 * another path: twainInit opens the source manager, twainAcquire starts the work, and pictures
 * come back through the onCopyImage handler while the message hook feeds the source. The scanner
 * belongs to the host, and each engine's ImageClassState notes whether that engine must shut it
 * down.
 */
#include "imaging/image_class.h"

#include <climits>

#include "engine/runtime/host_members.h"
#include "framework/ansi_text.h"
#include "imaging/canvas.h"
#include "imaging/capture.h"
#include "imaging/codecs/image_codec.h"
#include "imaging/pixels/color.h"
#include "imaging/pixels/depth.h"
#include "imaging/pixels/filters.h"
#include "imaging/pixels/geometry.h"
#include "imaging/twain/twain_manager.h"
#include "objects/host/class_host.h"
#include "objects/host/flash_calls.h"

namespace tolvex {
namespace {

struct ImageInstance : HostInstance {
  explicit ImageInstance(ImageData pixels) : image(std::move(pixels)) {}
  ImageData image;
};

// Gives a reference into the instance, so an operation changes the script's own picture and not a
// copy.
ImageData& Self(HostCall& call) {
  return call.self<ImageInstance>().image;
}

// Files.

ScriptValue Load(HostCall& call) {
  const auto path = AnsiPath(call.ansi(0));
  const auto codec = path ? CreateImageCodec(*path) : nullptr;
  // A bad path and a file with no codec end alike in null, before any default is worked out.
  if (!codec) return Null();

  int width = 0, height = 0;
  DefaultIconSize(*path, width, height);
  LoadOptions options{.background = static_cast<ColorRef>(call.int32(1).value_or(kWhite)),
                      .width_or_index = call.int32(2).value_or(width),
                      .height = call.int32(3).value_or(height)};
  const int index = call.int32(4).value_or(0);
  // The width and the index share one field. Where UsesImageIndex holds, a missing index counts as
  // 0 and replaces the width, so a script must pass a negative index, such as -1, to have its
  // width used.
  if (UsesImageIndex(*path) && index >= 0) options.width_or_index = index;
  return NewImageValue(call.ctx, codec->load(*path, options));
}

ScriptValue GetCount(HostCall& call) {
  const auto path = AnsiPath(call.ansi(0));
  const auto codec = path ? CreateImageCodec(*path) : nullptr;
  // Undefined, unlike a count of 0, tells the script that there was no path or no codec to count
  // with.
  return codec ? Integer(codec->count(*path)) : Undefined();
}

bool SaveAs(const std::string& path, const ImageData& image, std::optional<int> quality) {
  const auto codec = CreateImageCodec(path);
  // The path decides both the codec and, when the script names no quality, the default quality.
  return codec && codec->save(path, image, quality.value_or(DefaultSaveQuality(path)));
}

ScriptValue Save(HostCall& call) {
  const auto path = AnsiPath(call.ansi(0));
  return Boolean(path && SaveAs(*path, Self(call), call.int32(1)));
}

// The control takes pictures only as JPEG files. The empty file that reserves the name stays, so
// that the name is not used again and the control cannot mistake a new picture for one it has seen.
ScriptValue LoadIntoMovie(HostCall& call) {
  ScriptClassHost& host = HostOf(call.ctx);
  char name[MAX_PATH];
  // Given 0 as its number, GetTempFileNameA picks an unused name and creates the empty file. The
  // picture goes into a second file, whose name is the first with .jpg added.
  if (!GetTempFileNameA(host.TemporaryFolder().c_str(), "~SPIC", 0, name)) return Boolean(false);
  const std::string path = std::string(name) + ".jpg";
  // The picture is saved before the control is asked for, so the hand-over below runs only with a
  // complete file and a control to take it.
  const bool is_handed_over = SaveAs(path, Self(call), std::nullopt) && host.FlashDispatch();
  const int layer = call.int32(0).value_or(0);
  if (is_handed_over) FlashLoadMovie(host.FlashDispatch(), layer, AnsiToUtf16(path));
  // Runs after a failed save as well, so that a half-written picture does not stay behind. It must
  // follow FlashLoadMovie, which is given only the path.
  DeleteFileA(path.c_str());
  return Boolean(is_handed_over);
}

// Pixels.

template <auto kOperation, auto... kArguments>
ScriptValue Apply(HostCall& call) {
  // The operation and its fixed arguments are template arguments, so each use is a plain function
  // of its own that the constant member table can point to.
  return Boolean(kOperation(Self(call), kArguments...));
}

ScriptValue Zoom(HostCall& call) {
  ImageData& image = Self(call);
  // Cuts the fraction off: a factor of 0.5 turns 5 pixels into 2. A product that is zero,
  // negative, not a number or too large for an int becomes 0, a size that ZoomImage refuses, so
  // the script gets false. A missing factor ends the same way.
  const auto scaled = [factor = call.number(0).value_or(0)](int side) {
    const double product = factor * side;
    return product > 0 && product < INT_MAX ? static_cast<int>(product) : 0;
  };
  return Boolean(ZoomImage(image, scaled(image.width()), scaled(image.height())));
}

ScriptValue Crop(HostCall& call) {
  const auto left = call.int32(0), top = call.int32(1);
  const auto width = call.int32(2), height = call.int32(3);
  // There are no defaults here: one missing argument gives false and leaves the picture alone.
  return Boolean(left && top && width && height &&
                 CropImage(Self(call), *left, *top, *width, *height));
}

ScriptValue AddToChannels(HostCall& call) {
  const auto red = call.int32(0), green = call.int32(1), blue = call.int32(2);
  return Boolean(red && green && blue && AdjustRgb(Self(call), *red, *green, *blue));
}

ScriptValue ChangeBrightness(HostCall& call) {
  // The order of the two readings matters. An argument that int32 accepts is an amount to add, so
  // 2 makes every channel 2 brighter and does not double it. Only what int32 turns down is tried
  // as a factor.
  if (const auto amount = call.int32(0)) return Boolean(AdjustBrightness(Self(call), *amount));
  const auto factor = call.number(0);
  return Boolean(factor && ScaleBrightness(Self(call), static_cast<float>(*factor)));
}

ScriptValue ChangeContrast(HostCall& call) {
  const auto percent = call.int32(0);
  return Boolean(percent && AdjustContrast(Self(call), *percent));
}

ScriptValue ChangeHueAndSaturation(HostCall& call) {
  const int hue = call.int32(0).value_or(0), saturation = call.int32(1).value_or(0);
  // Two zeros, or two missing arguments, count as success and change nothing. Passed on, they
  // would multiply the saturation by 0 and leave the picture grey.
  return Boolean((hue == 0 && saturation == 0) || AdjustHueSaturation(Self(call), hue, saturation));
}

ScriptValue Emboss(HostCall& call) {
  constexpr int kDefaultDepth = 2;
  return Boolean(EmbossImage(Self(call), call.int32(0).value_or(kDefaultDepth)));
}

template <auto kMeasure>
ScriptValue Get(HostCall& call) {
  // kMeasure is a pointer to one of ImageData's own accessors, so one template serves width,
  // height and bitCount.
  return Integer((Self(call).*kMeasure)());
}

// Capture.

ScriptValue CaptureScreen(HostCall& call) {
  // Without an area from the script the whole screen is taken. The bitmap is released on return,
  // after its pixels have been turned into image data.
  const UniqueBitmap bitmap = CaptureScreenRect(AreaArgument(call, WholeScreenRect()));
  return NewImageValue(call.ctx, BitmapToPackedDib(bitmap.get()));
}

ScriptValue CaptureMovie(HostCall& call) {
  ScriptClassHost& host = HostOf(call.ctx);
  const UniqueBitmap bitmap = CaptureMovieRect(host, AreaArgument(call, WholeMovieRect(host)));
  return NewImageValue(call.ctx, BitmapToPackedDib(bitmap.get()));
}

// Scanning.

class ImageTwainManager final : public TwainManager {
 public:
  explicit ImageTwainManager(ScriptClassHost& host) : host_(host) {}

  // Empty once the engine that set it has ended.
  ScriptHandler on_copy_image;

 private:
  void OnImageAcquired(HGLOBAL dib) override {
    // With no handler set, the picture is not even converted. The new value is made in the context
    // of the handler's engine, because that is where the script will use it.
    auto image = on_copy_image ? GlobalDibToImageData(host_, dib) : std::nullopt;
    if (!image) return;
    on_copy_image.call(Null(), {NewImageValue(*on_copy_image.context(), std::move(image))});
  }

  ScriptClassHost& host_;
};

// The scanner's manager lasts for the run, and with it the source that the user chose.
struct ScannerState : RunState {
  explicit ScannerState(ScriptClassHost& host) : twain(host) {}

  ImageTwainManager twain;
};

ImageTwainManager& Scanner(ScriptClassHost& host) {
  return host.RunStateOf<ScannerState>().twain;
}

ImageTwainManager& Scanner(HostCall& call) {
  return Scanner(HostOf(call.ctx));
}

// The source manager that an engine's script loaded is unloaded when that engine ends.
struct ImageClassState : ClassState {
  explicit ImageClassState(const EngineContext& context) : ctx(context) {}
  ~ImageClassState() override {
    if (has_scanned) Scanner(HostOf(ctx)).ShutdownTwain();
  }

  // The destructor reads this reference, so the context must still exist when its class states are
  // destroyed.
  const EngineContext& ctx;
  bool has_scanned = false;  // a listing of the classes has no host, and never scans
};

ScriptValue TwainInit(HostCall& call) {
  // Set before the manager is opened, so that the engine's end shuts it down however far the
  // opening got.
  call.state<ImageClassState>().has_scanned = true;
  Scanner(call).OpenDsm(HostOf(call.ctx).MainWindow());
  return Undefined();
}

ScriptValue TwainSelectSource(HostCall& call) {
  // Does nothing until twainInit has loaded the source manager, and the script is not told. It can
  // ask twainReady first.
  if (ImageTwainManager& twain = Scanner(call); twain.IsDsmLoaded()) twain.SelectSource();
  return Undefined();
}

ScriptValue TwainAcquire(HostCall& call) {
  // No picture is returned from here. Each one reaches the script through OnImageAcquired and the
  // onCopyImage handler, which should therefore be set beforehand.
  Scanner(call).AcquireImages(TwainManager::kAnyNumberOfImages);
  return Undefined();
}

ScriptValue GetTwainReady(HostCall& call) {
  return Boolean(Scanner(call).IsDsmLoaded());
}

ScriptValue GetTwainSourceSelected(HostCall& call) {
  return Boolean(Scanner(call).IsSourceSelected());
}

ScriptValue GetCopyImageHandler(HostCall& call) {
  return Scanner(call).on_copy_image.get();
}

void SetCopyImageHandler(HostCall& call) {
  // The handler is stored with the context that set it, and OnImageAcquired later builds its
  // pictures there. The scanner holds one handler, so a new one replaces the last.
  Scanner(call).on_copy_image.assign(call.ctx, call.arg(0));
}

// Functions listed as static must not call Self, since they are called on the class and have no
// picture behind them.
constexpr Member kImageMembers[] = {
    StaticMethod("load", Load),
    Method("save", Save),
    Method("mirror", Apply<MirrorImage>),
    Method("flip", Apply<FlipImage>),
    Method("rotate90", Apply<RotateImage90>),
    Method("rotate270", Apply<RotateImage270>),
    Method("zoom", Zoom),
    Method("adjustRGB", AddToChannels),
    Method("adjustBrightness", ChangeBrightness),
    Method("adjustContrast", ChangeContrast),
    Method("adjustHS", ChangeHueAndSaturation),
    Method("invert", Apply<InvertImage>),
    Method("blur", Apply<FilterImage3x3, FilterKind::kBox>),
    Method("blurGauss", Apply<FilterImage3x3, FilterKind::kGaussian>),
    Method("sharpen", Apply<FilterImage3x3, FilterKind::kSharpen>),
    Method("emboss", Emboss),
    Method("to24Bits", Apply<ConvertTo24Bits>),
    Method("toGray", Apply<ConvertToGray>),
    Method("crop", Crop),
    StaticMethod("getCount", GetCount),
    StaticMethod("captureScreen", CaptureScreen),
    StaticMethod("captureMovie", CaptureMovie),
    Method("loadImage", LoadIntoMovie),
    Property("width", Get<&ImageData::width>),
    Property("height", Get<&ImageData::height>),
    Property("bitCount", Get<&ImageData::bitCount>),
    StaticMethod("twainInit", TwainInit),
    StaticMethod("twainSelectSource", TwainSelectSource),
    StaticMethod("twainAcquire", TwainAcquire),
    StaticProperty("twainReady", GetTwainReady),
    StaticProperty("twainSourceSelected", GetTwainSourceSelected),
    StaticProperty("onCopyImage", GetCopyImageHandler, SetCopyImageHandler),
};

constexpr ClassDefinition kImageClass = {"Image", kImageMembers, MakeDatalessInstance,
                                         MakeDatalessInstance};

}  // namespace

void RegisterImageScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kImageClass, std::make_unique<ImageClassState>(ctx));
}

// The one place where an ImageInstance is made. It moves the pixels in, so a large picture is not
// copied.
ScriptValue NewImageValue(EngineContext& ctx, std::optional<ImageData> image) {
  return image ? NewInstance<ImageInstance>(ctx, kImageClass, std::move(*image)) : Null();
}

// Points into the instance itself. A value that is not an ImageInstance gives null, so callers
// must test the result.
const ImageData* GetImageData(const ScriptValue& value) {
  const auto* const instance = InstanceOf<ImageInstance>(value);
  return instance ? &instance->image : nullptr;
}

void InstallImageHooks(ScriptClassHooks& hooks) {
  // The main frame offers every message, whether or not there is an engine.
  hooks.scanner_message = [](ScriptClassHost& host, MSG& message) {
    if (!host.CurrentEngine()) return;
    ImageTwainManager& twain = Scanner(host);  // lasts for the run
    // Leaves before the nesting is set up when no source is enabled, because the nesting can
    // itself end an engine.
    if (!twain.IsSourceEnabled()) return;
    // A source lets messages in while it transfers, and the engine's end would unload it. The
    // nesting ends an engine whose end was put off, and the scanner's session with it.
    const ScriptNesting nesting(host);
    if (twain.IsSourceEnabled()) twain.TwainProcessMessage(message);
  };
}

}  // namespace tolvex
