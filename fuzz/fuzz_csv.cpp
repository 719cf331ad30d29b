// Any bytes as a statement file: detection, the CSV preview, the request
// body, and the number and name rules on the decoded text.
#include "Importacao/Importacao.h"
#include "Importacao/LeitorImportacao.h"
#include "Registros/Ativo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray dados(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)TipoArquivoImportacao::detectar(QStringLiteral("extrato"), dados);
    if (auto previa = LeitorImportacao::previa(dados, TipoArquivoImportacao::csv)) {
        // The plan against a portfolio that holds every other line already.
        QList<Ativo> carteira;
        for (qsizetype i = 0; i < previa->linhas.size(); i += 2) {
            const auto& l = previa->linhas[i];
            carteira.append(Ativo { .ticker = l.ticker, .classe = l.classe, .qtd = l.pm, .pm = l.qtd });
        }
        for (auto modo : { ModoImportacao::merge, ModoImportacao::replace })
            for (auto q : { QuantidadeImportacao::somar, QuantidadeImportacao::definir })
                (void)ResultadoImportacao::simular(previa.valor(), carteira, modo, q);
    }
    (void)CorpoImportacao::montar(
        dados, TipoArquivoImportacao::csv, ModoImportacao::merge, QuantidadeImportacao::definir, true);
    (void)ErroImportacao::daResposta(400, dados);

    const QString texto = QString::fromUtf8(dados.left(256));
    (void)LeitorImportacao::numero(texto);
    (void)LeitorImportacao::prefixoNumerico(texto);
    (void)LeitorImportacao::tickerValido(texto);
    (void)LeitorImportacao::instituicaoCurta(texto);
    (void)LeitorImportacao::tickerRF(texto, texto, texto);
    (void)LeitorImportacao::dataPlanilha(Celula::deTexto(texto));
    return 0;
}
