// Compiled by the layer tests with one layer's include path and nothing else: includes the header they name.
#include STARLUME_PROBE_HEADER
