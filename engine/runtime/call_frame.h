// The value stack, and the frames of script functions on it.
//
// The stack grows toward lower addresses. From the oldest cell to the newest, a call holds:
//
//   arguments, the last first    argument cells n + 1 ... 2
//   their count                  argument cell 1
//   this                         argument cell 0
//   link                         where the caller's frame is; the frame pointer points here
//   marker                       the code that runs, which the frame keeps alive
//   with-list                    the objects of the open with statements, or null
//   return                       where the caller goes on
//   locals, then temporaries
#pragma once

#include <span>
#include <vector>

#include "engine/runtime/value.h"

namespace tolvex {

struct ValueStack {
  std::vector<ScriptValue> cells;

  // The interpreter's registers, as it saved them before it last left for native code.
  ScriptValue* pointer = nullptr;  // the next free cell
  const CodeCell* pc = nullptr;
};

// A block on the collected heap, in which the objects follow the count, the outermost first.
struct alignas(ScriptValue) WithList {
  uint32_t count;

  ScriptValue* objects() { return reinterpret_cast<ScriptValue*>(this + 1); }
};

class CallFrame {
 public:
  static constexpr int kCells = 4;

  explicit CallFrame(ScriptValue* pointer) : pointer_(pointer) {}

  // Writes a frame into the four cells from `pointer` down.
  static CallFrame create(ScriptValue* pointer, uint32_t caller_distance, FunctionCode* code,
                          const CodeCell* resume) {
    pointer[0] = {.tag = Tag::kFrameLink, .link = {caller_distance, 0, 0}};
    pointer[-1] = {.tag = Tag::kFrameMarker, .code = code};
    pointer[-2] = {.tag = Tag::kFrameLink, .with_list = nullptr};
    pointer[-3] = {.tag = Tag::kFrameLink, .resume = resume};
    return CallFrame(pointer);
  }

  ScriptValue* pointer() const { return pointer_; }
  FrameLink& link() const { return pointer_[0].link; }
  FunctionCode* code() const { return pointer_[-1].code; }
  WithList*& withList() const { return pointer_[-2].with_list; }
  const CodeCell* resume() const { return pointer_[-3].resume; }

  // Both take the index to the width of an address first, which saves the processor a step.
  ScriptValue& argumentCell(int index) const { return (pointer_ + 1)[ptrdiff_t{index}]; }
  ScriptValue& local(int index) const { return (pointer_ - kCells)[-ptrdiff_t{index}]; }

  std::span<const ScriptValue> withObjects() const {
    WithList* const list = withList();
    return list ? std::span(list->objects(), list->count) : std::span<ScriptValue>();
  }

 private:
  ScriptValue* pointer_;
};

// Visits the values and the frames in use, from the newest to the oldest.
template <typename ValueVisitor, typename FrameVisitor>
void WalkValueStack(ValueStack& stack, ValueVisitor visit_value, FrameVisitor visit_frame) {
  const ScriptValue* const end = stack.cells.data() + stack.cells.size();
  for (ScriptValue* cell = stack.pointer + 1; cell < end; ++cell) {
    if (cell->tag == Tag::kFrameLink) {
      cell += CallFrame::kCells - 1;
      visit_frame(CallFrame(cell));
    } else {
      visit_value(*cell);
    }
  }
}

}  // namespace tolvex
