#include "framework/ole/control_persistence.h"

#include "framework/com.h"

namespace tolvex {
namespace {

constexpr DWORD kStorageMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

HRESULT LoadFromMemory(IPersistMemory* control, ByteSpan state) {
  Bytes copy(state.begin(), state.end());  // the interface does not promise to only read
  return control->Load(copy.data(), copy.size());
}

HRESULT LoadFromStream(IPersistStreamInit* control, ByteSpan state) {
  ComPtr<IStream> stream;
  HRESULT result = CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
  if (SUCCEEDED(result) && !state.empty()) {
    result = stream->Write(state.data(), state.size(), nullptr);
  }
  if (SUCCEEDED(result)) result = stream->Seek({}, STREAM_SEEK_SET, nullptr);
  return FAILED(result) ? result : control->Load(stream.get());
}

HRESULT LoadFromStorage(IPersistStorage* control, const std::optional<ByteSpan>& state) {
  ComPtr<ILockBytes> bytes;
  HRESULT result = CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.put());
  if (FAILED(result)) return result;

  ComPtr<IStorage> storage;
  if (!state) {
    result =
        StgCreateDocfileOnILockBytes(bytes.get(), STGM_CREATE | kStorageMode, 0, storage.put());
    return FAILED(result) ? result : control->InitNew(storage.get());
  }
  ULONG written = 0;
  result = bytes->WriteAt({}, state->data(), state->size(), &written);
  if (FAILED(result)) return result;
  result =
      StgOpenStorageOnILockBytes(bytes.get(), nullptr, kStorageMode, nullptr, 0, storage.put());
  return FAILED(result) ? result : control->Load(storage.get());
}

}  // namespace

HRESULT LoadControlState(IUnknown* control, const ControlOptions& options,
                         IPropertyBag* properties) {
  if (properties) {
    if (const auto persist = ComQuery<IPersistPropertyBag>(control)) {
      return persist->Load(properties, nullptr);
    }
  }
  const std::optional<ByteSpan>& state = options.saved_state;
  if (!state) {
    if (const auto persist = ComQuery<IPersistStreamInit>(control)) return persist->InitNew();
  } else if (!options.saved_as_storage) {
    if (const auto persist = ComQuery<IPersistMemory>(control)) {
      return LoadFromMemory(persist.get(), *state);
    }
    if (const auto persist = ComQuery<IPersistStreamInit>(control)) {
      return LoadFromStream(persist.get(), *state);
    }
  }
  if (const auto persist = ComQuery<IPersistStorage>(control)) {
    return LoadFromStorage(persist.get(), state);
  }
  return state ? E_NOINTERFACE : S_OK;
}

}  // namespace tolvex
