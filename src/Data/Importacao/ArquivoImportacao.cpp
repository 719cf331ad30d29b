#include "Importacao/ArquivoImportacao.h"

#include <QFile>

namespace ArquivoImportacao {

QString Erro::descricao() const
{
    if (const auto* e = std::get_if<ErroImportacao>(&motivo))
        return e->errorDescription();
    return std::get<QString>(motivo);
}

Resultado<QByteArray, Erro> ler(QIODevice& dispositivo)
{
    constexpr qint64 limite = CorpoImportacao::limiteArquivo;
    if (!dispositivo.isSequential() && dispositivo.size() > limite)
        return falha(Erro { ErroImportacao(ErroImportacao::grandeDemais) });

    QByteArray dados;
    dados.reserve(
        qsizetype(std::min<qint64>(dispositivo.isSequential() ? 64 * 1024 : dispositivo.size(), limite) + 1));
    char bloco[64 * 1024];
    while (dados.size() <= limite) {
        const qint64 falta = limite + 1 - dados.size();
        const qint64 lidos = dispositivo.read(bloco, std::min<qint64>(sizeof bloco, falta));
        if (lidos < 0)
            return falha(Erro { dispositivo.errorString() });
        if (lidos == 0) {
            // A pipe may have nothing yet without being at its end.
            if (dispositivo.isSequential() && !dispositivo.atEnd() && dispositivo.waitForReadyRead(-1))
                continue;
            break;
        }
        dados.append(bloco, qsizetype(lidos));
    }
    if (dados.isEmpty())
        return falha(Erro { ErroImportacao(ErroImportacao::arquivoVazio) });
    if (dados.size() > limite)
        return falha(Erro { ErroImportacao(ErroImportacao::grandeDemais) });
    return dados;
}

Resultado<QByteArray, Erro> ler(const QString& caminho)
{
    QFile arquivo(caminho);
    // Unbuffered: nothing beyond what is asked is taken from a pipe.
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return falha(Erro { arquivo.errorString() });
    return ler(arquivo);
}

} // namespace ArquivoImportacao
