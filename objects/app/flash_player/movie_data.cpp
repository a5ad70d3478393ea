#include "objects/app/flash_player/movie_data.h"

#include <algorithm>
#include <set>

#include "engine/runtime/host_members.h"
#include "framework/paths.h"
#include "framework/window_functions.h"
#include "objects/host/class_host.h"
#include "objects/host/flash_calls.h"
#include "objects/host/stage.h"

namespace tolvex {
namespace {

// Sets the member of the variable that the call's first argument names.
void PutMember(HostCall& call, IDispatch* flash, const std::string& member, ScriptValue value) {
  const std::u16string name = StringValueToWide(call.arg(0)) + u'.' + AnsiToUtf16(member);
  FlashSetVariable(flash, name, StringUnits(ValueToString(call.ctx, value)));
}

bool HasFlashText(const ScriptValue& value) {
  return value.isBoolean() || value.isNumber() || value.isString() || value.isArray();
}

using Field = std::pair<const char*, ScriptValue>;

ScriptValue NewRecord(EngineContext& ctx, std::initializer_list<Field> fields) {
  const ScriptValue record = NewObjectValue(ctx);
  for (const auto& [name, value] : fields) SetProperty(ctx, record.object, name, value);
  return record;
}

double Coordinate(HostCall& call, int index) {
  const ScriptValue number = ValueToNumber(call.ctx, call.arg(index));
  return number.isNaN() ? 0 : number.asDouble();
}

}  // namespace

ScriptValue GetMovieArray(HostCall& call, IDispatch* flash) {
  const auto name = call.units(0);
  const auto text = name ? FlashGetVariable(flash, *name) : std::nullopt;
  if (!text) return Undefined();

  const ScriptValue array = NewArrayValue(call.ctx);
  for (size_t start = 0; start < text->size();) {
    const size_t end = std::min(text->find(u',', start), text->size());
    if (end > start) ArrayAppend(call.ctx, array, call.string(text->substr(start, end - start)));
    start = end + 1;
  }
  return array;
}

// Holes are skipped, so that the work follows the elements and not the length.
ScriptValue PutMovieArray(HostCall& call, IDispatch* flash) {
  const ScriptValue array = call.arg(1);
  if (!call.arg(0).isString() || !array.isArray()) return Undefined();

  std::set<uint64_t> indices;
  ForEachElement(*array.array, [&](const ArrayElement& element) {
    if (element.index < array.array->length) indices.insert(element.index);
  });
  for (const uint64_t index : indices) {
    PutMember(call, flash, std::to_string(index), ArrayElementAt(array, index));
  }
  return Undefined();
}

ScriptValue GetMovieObject(HostCall& call, IDispatch* flash) {
  if (!call.has(1) || !std::ranges::all_of(call.arguments(), &ScriptValue::isString)) {
    return Undefined();
  }
  const std::u16string prefix = StringValueToWide(call.arg(0)) + u'.';
  // The movie may answer a read with an FSCommand, and its script may collect.
  const RootedValue object(call.ctx, NewObjectValue(call.ctx));
  for (const ScriptValue& member : call.arguments().from(1)) {
    if (const auto text = FlashGetVariable(flash, prefix + StringValueToWide(member))) {
      SetProperty(call.ctx, object.get().object, StringValueToAnsi(member), call.string(*text));
    }
  }
  return object.get();
}

ScriptValue PutMovieObject(HostCall& call, IDispatch* flash) {
  if (!call.arg(0).isString() || !call.arg(1).isObject()) return Undefined();
  // By position, because a script that runs meanwhile may move the slots.
  const PropertyTable& table = *call.arg(1).object;
  for (uint32_t position = 0; position < table.slot_count; ++position) {
    const PropertySlot slot = table.slots[position];
    if (slot.hasName() && HasFlashText(slot.value)) {
      PutMember(call, flash, AtomName(call.ctx, slot.atom), slot.value);
    }
  }
  return Undefined();
}

ScriptValue MovieToWindow(HostCall& call, IDispatch* flash) {
  if (!call.has(3)) return Undefined();
  const double x_min = Coordinate(call, 0), x_max = Coordinate(call, 1);
  const double y_min = Coordinate(call, 2), y_max = Coordinate(call, 3);
  ScriptClassHost& host = HostOf(call.ctx);
  const PixelSize movie = host.MovieSize();
  if (movie.width == 0 || movie.height == 0) return Undefined();

  const RECT client = ClientRectOf(host.MainWindow());
  const Stage stage = PlaceStage(FlashGetScaleMode(flash).value_or(kFlashShowAll), movie,
                                 {Width(client), Height(client)});
  const double scale_x = static_cast<double>(stage.width) / movie.width;
  const double scale_y = static_cast<double>(stage.height) / movie.height;
  const auto edge = [](int64_t origin, double offset) {
    return Integer(origin + TruncateToPixels(offset));
  };
  return NewRecord(call.ctx, {{"left", edge(stage.left, scale_x * x_min)},
                              {"right", edge(stage.left, scale_x * x_max)},
                              {"top", edge(stage.top, scale_y * y_min)},
                              {"bottom", edge(stage.top, scale_y * y_max)}});
}

ScriptValue GetMovieInfo(HostCall& call, IDispatch*) {
  if (!call.has(0)) return Undefined();
  const std::optional<std::string> path = call.ansi(0);
  if (!path || !FileExists(*path)) return Null();
  const std::optional<SwfHeader> read = HostOf(call.ctx).MovieFileHeader(*path);
  if (!read) return Null();

  const SwfHeader& header = *read;
  const ScriptValue frame = NewRecord(call.ctx, {{"xMin", Integer(header.x_min)},
                                                 {"xMax", Integer(header.x_max)},
                                                 {"yMin", Integer(header.y_min)},
                                                 {"yMax", Integer(header.y_max)}});
  return NewRecord(call.ctx, {{"frameSize", frame},
                              {"rate", Integer(header.rate)},
                              {"frameCount", Integer(header.frame_count)},
                              {"version", Integer(header.version)},
                              {"size", Integer(header.declared_length)}});
}

}  // namespace tolvex
