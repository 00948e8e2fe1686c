// The precompiled headers need a translation unit to be built from; the test programs reuse them.
