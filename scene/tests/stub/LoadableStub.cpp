// A library that does nothing, for the tests that load a library by its path.
extern "C" __attribute__((visibility("default"))) int VlcrLoadableStub()
{
    return 41;
}
