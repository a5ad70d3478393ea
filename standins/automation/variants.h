// VARIANTs as text, and a sample of each kind.
#pragma once

#include <string>

#include "framework/com.h"

namespace tolvex::standin {

// Such as "I4 5", "&BSTR text", "VARIANT[I4 1, NULL]" or "omitted".
std::string Describe(const VARIANT& value);

// In their written order, with "; " between them.
std::string DescribeArguments(const DISPPARAMS& arguments);

Variant MakeSample(const std::string& name);

}  // namespace tolvex::standin
