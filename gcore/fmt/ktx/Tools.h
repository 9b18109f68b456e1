#pragma once
// Helpers over KTX data.
#include "rt/Input.h"

namespace gcore::fmt::ktx {

class Data;
class MipData;

class Tools {
public:
    // Whether the input starts with the KTX identifier; consumes up to 12 bytes.
    static bool isKTXData(rt::Input* input);
    // Face 0 of one level; layer is recorded for the upload.
    static MipData* getMipData(Data* data, rt::Int level = 0, rt::Int layer = 0);
};

}  // namespace gcore::fmt::ktx
