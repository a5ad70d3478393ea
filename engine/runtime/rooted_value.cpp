/*
 * Keeps rooted values in a list headed in the engine's context; link_ is the address of the
 * pointer that leads here, so unlinking needs no search.
 */
#include "engine/runtime/rooted_value.h"

#include "engine/runtime/context.h"

namespace tolvex {

RootedValue& RootedValue::operator=(const RootedValue& other) {
  if (this == &other) return *this;
  if (other.ctx_) {
    set(*other.ctx_, other.value_);
  } else {
    clear();
  }
  return *this;
}

void RootedValue::set(EngineContext& ctx, ScriptValue value) {
  // Unlinks first, as the value may move to another engine's list.
  clear();
  value_ = value;
  ctx_ = &ctx;
  link_ = &ctx.rooted_values;
  next_ = *link_;
  *link_ = this;
  if (next_) next_->link_ = &next_;
}

void RootedValue::clear() {
  if (!ctx_) return;
  *link_ = next_;
  if (next_) next_->link_ = link_;
  value_ = Undefined();
  ctx_ = nullptr;
}

void RootedValue::forgetAll(EngineContext& ctx) {
  while (ctx.rooted_values) ctx.rooted_values->clear();
}

}  // namespace tolvex
