#pragma once
// The register's memory allocation decides whether the price chain travels at all: with
// no price schedules allocated ("Price Schedule" 0 in the sizes of the logon before the
// send) neither the schedules nor the price tables produce a block.
class tEcrFnct;

namespace PriceChainGate {
// True, and the block length 0 that ends the program's send, while the gate is closed.
bool Closed(const tEcrFnct& program, int& blockLength);
} // namespace PriceChainGate
