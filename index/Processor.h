#pragma once
// What the processor can do beyond plain x86-64, as far as the scanner's
// searches ask. Where the C library keeps what it found of the processor
// at start-up, it is asked: every question to the processor itself is a
// trap to the hypervisor on a virtual machine, which costs a short process
// more than its scan.

namespace kelvadin::index {

bool HaveAvx2();
// AVX-512 with byte and word operations on every width, and BMI2.
bool HaveAvx512();
// The same with the byte permutes of VBMI, and POPCNT and BMI1.
bool HaveAvx512Vbmi();

}  // namespace kelvadin::index
