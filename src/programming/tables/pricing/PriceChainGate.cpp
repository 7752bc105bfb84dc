#include "programming/tables/pricing/PriceChainGate.h"

#include "programming/tables/pricing/RegisterSizes.h"

// A program with no register owner also reads a count of 0, so its gate is closed too.
bool PriceChainGate::Closed(const tEcrFnct& program, int& blockLength) {
  if (RegisterSizes::Count(program, "Price Schedule") > 0) return false;
  blockLength = 0;
  return true;
}
