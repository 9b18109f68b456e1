#include "gcore/fmt/ktx/Tools.h"

#include "gcore/fmt/ktx/Data.h"
#include "gcore/fmt/ktx/Reader.h"

namespace gcore::fmt::ktx {

bool Tools::isKTXData(rt::Input* input) {
    for (std::uint8_t b : Reader::IDENTIFIER)
        if (input->readByte() != b) return false;
    return true;
}

MipData* Tools::getMipData(Data* data, rt::Int level, rt::Int layer) {
    Mip* m = (*data->mips)[level];
    auto* out = new MipData();
    out->face = (*m->faces)[0];
    out->width = m->width;
    out->height = m->height;
    out->depth = m->depth;
    out->level = level;
    out->layer = layer;
    return out;
}

}  // namespace gcore::fmt::ktx
