/*
 * Turns the projector's options into a byte stream and back. WholeRecord and the functions it
 * calls list the fields in stream order, and run with either an OptionsReader or an OptionsWriter
 * as `stream`. The fields carry no tags, so position alone says what a value is, and moving or
 * removing one makes stored streams unreadable from there on. Embedded files are loaded from disk
 * by the writer; the reader hands their bytes to the caller's function and keeps the path they
 * went to.
 */
#include "projector/settings/options_stream.h"

#include "base/file.h"
#include "base/path_text.h"
#include "base/settings_stream.h"

namespace tolvex {
namespace {

class OptionsReader {
 public:
  // The folder and the function are kept by reference, so both must outlive the reader.
  OptionsReader(ByteSpan stream, const std::string& folder, const FileWriter& write_file)
      : stream_(stream), folder_(folder), write_file_(write_file) {}

  template <std::integral T>
  void item(T& field) {
    // Read into a local first, so that a failed read leaves the field's default: with 3 bytes
    // left, a uint32_t field keeps its value.
    const T value = stream_.littleEndian<T>();
    if (stream_.ok()) field = value;
  }

  void item(OptionalText& field) {
    if (OptionalText text = ReadStreamStringAlloc(stream_)) field = std::move(text);
  }

  void item(std::string& field, size_t max_length = kMaxOptionText) {
    // The assignment below replaces the field whatever was read, so a stream too short for the
    // four bytes of a length has to stop here, or the default would be lost.
    if (stream_.remaining() < sizeof(uint32_t)) return stream_.fail();
    field = ReadStreamString(stream_, max_length);
  }

  void embeddedFile(std::string& path_field) {
    const auto path = JoinInside(folder_, ReadStreamString(stream_));
    const uint32_t size = stream_.u32();
    const ByteSpan bytes = stream_.bytesUpTo(size);
    // Name, size and bytes have all been consumed by now, so skipping a file does not shift the
    // fields behind it. The path field then stays as it was.
    if (size == 0 || !path) return;
    write_file_(*path, bytes);
    path_field = *path;
  }

 private:
  ByteReader stream_;
  const std::string& folder_;
  const FileWriter& write_file_;
};

struct OptionsWriter {
  void item(std::integral auto field) { AppendLittleEndian(stream, field); }
  void item(const OptionalText& field) { WriteStreamString(stream, field); }

  void item(const std::string& field, size_t max_length = kMaxOptionText) {
    // Cut to the same limit that the reader is given for this field.
    WriteStreamString(stream, field.substr(0, max_length));
  }

  void embeddedFile(const std::string& path) {
    const std::optional<Bytes> bytes = path.empty() ? std::nullopt : ReadWholeFile(path);
    // A file that cannot be read is written like no file at all: an empty name and size 0, at
    // which the reader leaves its path alone.
    WriteStreamString(stream, bytes ? PathFileName(path) : "");
    AppendLittleEndian<uint32_t>(stream, bytes ? bytes->size() : 0);
    if (bytes) Append(stream, *bytes);
  }

  Bytes stream;
};

// The functions below are the format. The reader and the writer both walk them, so the two agree.

void Items(auto& stream, auto&... fields) {
  (stream.item(fields), ...);
}

void Each(auto& stream, auto& fields) {
  for (auto& field : fields) stream.item(field);
}

void Appearance(auto& stream, auto& part) {
  Items(stream, part.shape, part.border, part.border_icons, part.scale_mode);
  Items(stream, part.clip_shape, part.caption);
}

void SizeAndPosition(auto& stream, auto& part) {
  Items(stream, part.size_mode, part.width, part.height_or_percentage);
  Items(stream, part.alignment, part.left, part.top, part.keep_ratio);
}

void Interaction(auto& stream, auto& part) {
  Items(stream, part.left_button, part.right_button, part.keys, part.exit_keys);
  Items(stream, part.disable_flags, part.hot_key, part.hot_key_modifiers);
}

void Misc(auto& stream, auto& part) {
  Items(stream, part.flags, part.background_color);
  stream.embeddedFile(part.help_file);
}

void Font(auto& stream, auto& font) {
  Items(stream, font.height, font.width, font.escapement, font.orientation, font.weight);
  Items(stream, font.italic, font.underline, font.strike_out, font.character_set);
  Items(stream, font.output_precision, font.clip_precision, font.quality, font.pitch_and_family);
  // The face name has a limit of its own, so it cannot go through Items, which passes none.
  stream.item(font.face_name, kMaxFaceName);
}

void About(auto& stream, auto& part) {
  Items(stream, part.web.text, part.web.target, part.mail.text, part.mail.target);
  Items(stream, part.web.color, part.mail.color);
  Font(stream, part.web.font);
  Font(stream, part.mail.font);
  Items(stream, part.flags, part.further_word);
  // The file's content lies in the middle of the record, with further_text and the whole Update
  // section behind it.
  stream.embeddedFile(part.file);
  Items(stream, part.further_text);
}

void Update(auto& stream, auto& part) {
  Items(stream, part.words[0], part.first_text, part.words[1]);
  Each(stream, part.time);
  Items(stream, part.words[2], part.second_text);
  Each(stream, part.half_words);
}

// A new field is compatible only at the very end: a stream stored earlier stops before it, and the
// field keeps its default.
void WholeRecord(auto& stream, auto& options) {
  Each(stream, options.product_texts);
  Appearance(stream, options.appearance);
  SizeAndPosition(stream, options.size_and_position);
  Interaction(stream, options.interaction);
  Items(stream, options.behaviour.menu_items, options.behaviour.flags);
  // Carried through unchanged, so that the sections behind it keep their place.
  Each(stream, options.reserved);
  Misc(stream, options.misc);
  About(stream, options.about);
  Update(stream, options.update);
}

}  // namespace

void ReadProjectorSettings(ProjectorOptions& options, ByteSpan stream, const std::string& folder,
                           const FileWriter& write_file) {
  OptionsReader reader(stream, folder, write_file);
  WholeRecord(reader, options);
}

Bytes WriteProjectorSettings(const ProjectorOptions& options) {
  OptionsWriter writer;
  WholeRecord(writer, options);
  return std::move(writer.stream);
}

}  // namespace tolvex
