// Draws the plot that Disegna draws for the inputs L and p and a main window's client area of
// W × H, on a surface of the graph window's client size in device pixels, with `scale` device
// pixels to a logical one (1 unless given), and writes it as a PAM image with alpha: the pixels
// the graph window must show, transparent where it keeps its own background.
//
// Usage: plot_render L p W H surface-width surface-height out.pam [scale]
// Prints the failure's message when the drawing fails part way, as the program's would.

#include "base/Failures.h"
#include "base/FloatEnvironment.h"
#include "calc/Circuit.h"
#include "numtext/NumText.h"
#include "plot/PlotDrawing.h"
#include "plot/Surface.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 8 && argc != 9) {
        std::fprintf(stderr,
                     "usage: plot_render L p W H surface-width surface-height out.pam [scale]\n");
        return 2;
    }
    InitFloatingPointEnvironment();
    CircuitState state;
    SetCircuitConstants(state);
    Surface surface;
    surface.SetScale(argc == 9 ? std::atof(argv[8]) : 1);
    surface.Resize(std::atoi(argv[5]), std::atoi(argv[6]));
    try {
        state.L = ReadReal(argv[1]);
        state.p = ReadReal(argv[2]);
        SolveAndSample(state);
        DrawPlot(surface, std::atoi(argv[3]), std::atoi(argv[4]), state);
    } catch (const Exception& e) {
        std::printf("%s\n", e.Message().c_str());
    }

    std::FILE* out = std::fopen(argv[7], "wb");
    if (out == nullptr) {
        std::perror(argv[7]);
        return 1;
    }
    std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                 surface.Width(), surface.Height());
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            const Color c = surface.Pixel(x, y);
            const unsigned char rgba[4] = {
                static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 24)};
            std::fwrite(rgba, 1, 4, out);
        }
    return std::fclose(out) == 0 ? 0 : 1;
}
