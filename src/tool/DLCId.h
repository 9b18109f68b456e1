#pragma once
// The content packs, all present in this game. The order is the bit order of the content-pack
// word of save files: never reorder.

namespace tool {

enum class DLCId { Emberwold, Mirefang, Quillspire, TheBrinehold, Purple };

}  // namespace tool
