#pragma once
// How a chain is laid out: ForwardKinematic hangs from its end point only (an attached entity may
// swing at the free end); InverseKinematic holds both ends.
namespace tool {

enum class ChainMode { ForwardKinematic, InverseKinematic };

}  // namespace tool
