#pragma once

// How many times this test program has called operator new (replaced in allocation_counter.cpp).
long long AllocationCount();
// False where the replacement is left out (under AddressSanitizer): the count then stays 0.
bool AllocationCounting();
