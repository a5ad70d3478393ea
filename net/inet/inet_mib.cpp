#include "net/inet/inet_mib.h"

#include <algorithm>
#include <new>

namespace tolvex {
namespace {

bool HoldsBytes(const AsnAny& value) {
  return value.asnType == ASN_OCTETSTRING || value.asnType == ASN_SEQUENCE ||
         value.asnType == ASN_IPADDRESS || value.asnType == ASN_OPAQUE;
}

// Names and values belong to whoever holds the list, and the agent frees and replaces them, so they
// are all in global memory.
struct OwnedVarBind : SnmpVarBind {
  OwnedVarBind() : SnmpVarBind{.value = {.asnType = ASN_NULL}} {}
  OwnedVarBind(const OwnedVarBind&) = delete;
  OwnedVarBind& operator=(const OwnedVarBind&) = delete;
  ~OwnedVarBind() {
    GlobalFree(name.ids);
    if (value.asnType == ASN_OBJECTIDENTIFIER) GlobalFree(value.asnValue.object.ids);
    if (HoldsBytes(value) && value.asnValue.string.dynamic) {
      GlobalFree(value.asnValue.string.stream);
    }
  }

  void setName(const MibName& numbers) {
    name.ids = static_cast<UINT*>(GlobalAlloc(GMEM_FIXED, numbers.size() * sizeof(UINT)));
    if (!name.ids) throw std::bad_alloc();
    name.idLength = numbers.size();
    std::ranges::copy(numbers, name.ids);
  }

  MibBinding copy() const {
    MibBinding binding = {MibName(name.ids, name.ids + name.idLength)};
    if (HoldsBytes(value)) {
      Append(binding.bytes, {value.asnValue.string.stream, value.asnValue.string.length});
    } else {
      binding.number = value.asnValue.number;
    }
    return binding;
  }
};
static_assert(sizeof(OwnedVarBind) == sizeof(SnmpVarBind), "the agent is given an array of these");

}  // namespace

InetMib::InetMib()
    : library_(LoadLibraryA("inetmib1.dll")),
      query_(FindExport<PFNSNMPEXTENSIONQUERY>(library_.get(), "SnmpExtensionQuery")) {
  if (const auto init = FindExport<PFNSNMPEXTENSIONINIT>(library_.get(), "SnmpExtensionInit")) {
    HANDLE trap_event = nullptr;
    AsnObjectIdentifier first_region = {};
    init(GetTickCount(), &trap_event, &first_region);
  }
}

bool InetMib::getNext(std::span<MibBinding> bindings) {
  if (!query_) return false;
  std::vector<OwnedVarBind> asked(bindings.size());
  for (size_t i = 0; i < bindings.size(); ++i) asked[i].setName(bindings[i].name);

  SnmpVarBindList list = {asked.data(), asked.size()};
  AsnInteger32 status = SNMP_ERRORSTATUS_NOERROR;
  AsnInteger32 failed_index = 0;
  if (!query_(SNMP_PDU_GETNEXT, &list, &status, &failed_index)) return false;
  std::ranges::transform(asked, bindings.begin(), &OwnedVarBind::copy);
  return status == SNMP_ERRORSTATUS_NOERROR;
}

}  // namespace tolvex
