#include <cstdio>

// The C library's stderr, for the copies of Debian's libpng and libjpeg archives that the
// build links (cmake/StaticCodecs.cmake): their default message handlers read it from here.
extern "C"
{
std::FILE* quorvane_codec_stderr = stderr;
}
