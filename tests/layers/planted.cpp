// One include, of the header a layers test names, compiled with the include path of one layer.
#include TOBUL_PLANTED_HEADER
