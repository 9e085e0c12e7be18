// A reader of .xls workbooks that goes wrong the way a reader of a malformed file may, for the
// tests of import/xls_sheet.h: chosen by the workbook's name, it dies by a fault ("fault"), or
// answers what is no sheet ("nonsense") or a sheet larger than its answer ("short").
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "";
    if (std::strstr(path, "fault"))
        std::raise(SIGSEGV);
    if (std::strstr(path, "nonsense"))
        std::fputs("this is not a sheet", stdout);
    if (std::strstr(path, "short")) {
        const char answer[] = "ORVXLS1\n\0\0\1\0\0\0\0\1\0";
        std::fwrite(answer, 1, sizeof(answer) - 1, stdout);
    }
    return 0;
}
