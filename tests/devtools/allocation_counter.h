#pragma once

// How many times this test program has called operator new (replaced in allocation_counter.cpp).
long long AllocationCount();
