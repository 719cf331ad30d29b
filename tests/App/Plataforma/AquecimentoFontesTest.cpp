#include "Plataforma/Aquecimento.h"
#include "SaidaPadrao.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Fontconfig tells each configuration file it loads when asked to before its
// first load, which in each case's own process is the warm-ups'.
std::string carregamentosAte(const std::function<void()>& fazer)
{
    qputenv("FC_DEBUG", "1024");
    return saidaPadraoDe(fazer);
}

} // namespace

// Fontconfig takes no lock while it makes its configuration: the font list,
// read on the other warm-up meanwhile, would make a whole second one and drop
// it. The list waits, so the configuration's first file is loaded once.
TEST(AquecimentoFontes, TheFontConfigurationIsMadeOnce)
{
    const std::string saida = carregamentosAte([] {
        const AquecimentoFontes fontes;
        const Aquecimento aquecimento(fontes.espera());
    });
    const std::string marca = "Loading config file from ";
    std::string primeiro;
    int vezes = 0;
    std::istringstream linhas(saida);
    for (std::string linha; std::getline(linhas, linha);) {
        const auto onde = linha.find(marca);
        if (onde == std::string::npos || linha.ends_with(" done"))
            continue;
        const std::string arquivo = linha.substr(onde + marca.size());
        if (primeiro.empty())
            primeiro = arquivo;
        vezes += arquivo == primeiro;
    }
    ASSERT_FALSE(primeiro.empty()) << "fontconfig loaded nothing here:\n" << saida;
    EXPECT_EQ(vezes, 1) << primeiro;
}
