/*
 * Asks where to save an exported text and writes it there. `salvar` hands the question a callback,
 * and a chosen path later runs `gravar`, whose error text goes to the navigation state. The
 * callback holds its own copy of the text, so it needs nothing from the `Exportacao` that started
 * it.
 */
#include "Exportacao/Exportacao.h"

#include "Navegacao/NavegacaoJanela.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

void PerguntaSalvarDialogo::perguntar(QWidget* janela, const QString& nomeSugerido, Resposta resposta)
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The empty case has its own test because QDir takes an empty path as the current directory,
    // which would pass as existing.
    if (pasta.isEmpty() || !QDir(pasta).exists())
        pasta = QDir::homePath();
    auto* dialogo = new QFileDialog(janela, QStringLiteral("Export CSV"), QDir(pasta).filePath(nomeSugerido),
        QStringLiteral("Comma-separated text (*.csv)"));
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setAcceptMode(QFileDialog::AcceptSave);
    dialogo->setFileMode(QFileDialog::AnyFile);
    dialogo->setDefaultSuffix(QStringLiteral("csv"));
    if (!janela)
        dialogo->setWindowModality(Qt::ApplicationModal);
    // One answer: the chosen file, or none when the dialog closes without one.
    auto respondido = std::make_shared<bool>(false);
    QObject::connect(
        dialogo, &QFileDialog::fileSelected, dialogo, [resposta, respondido](const QString& arquivo) {
            if (*respondido)
                return;
            *respondido = true;
            resposta(arquivo);
        });
    // Accepting the dialog also finishes it. The flag shared by both handlers keeps a chosen file
    // from being followed by a second, empty answer.
    QObject::connect(dialogo, &QDialog::finished, dialogo, [resposta, respondido](int) {
        if (*respondido)
            return;
        *respondido = true;
        resposta(std::nullopt);
    });
    dialogo->open();
}

Exportacao::Exportacao(PerguntaSalvar& pergunta, NavegacaoJanela& navegacao, std::function<QWidget*()> janela)
    : m_pergunta(pergunta), m_navegacao(navegacao), m_janela(std::move(janela))
{
}

void Exportacao::salvar(const QString& texto, const QString& nome)
{
    // The navigation state may go while the dialog is open; the file is then still written and
    // only the error report is dropped.
    QPointer<NavegacaoJanela> navegacao(&m_navegacao);
    m_pergunta.perguntar(
        m_janela ? m_janela() : nullptr, nome, [texto, navegacao](const std::optional<QString>& caminho) {
            if (!caminho || caminho->isEmpty())
                return;
            const auto erro = gravar(*caminho, texto);
            if (erro && navegacao)
                navegacao->definirErroAcao(*erro);
        });
}

std::optional<QString> Exportacao::gravar(const QString& caminho, const QString& texto)
{
    const QString nome = QFileInfo(caminho).fileName();
    const auto falhou = [&nome](const QString& motivo) {
        // One `arg` call fills both places, so a file name containing "%2" is not itself replaced
        // by the reason.
        return QStringLiteral("The file “%1” couldn’t be saved: %2").arg(nome, motivo);
    };
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return falhou(arquivo.errorString());
    // The mark takes 3 bytes: "é" gives 5 in all, and an empty text still gives a file of 3.
    const QByteArray conteudo = QByteArrayLiteral("\xEF\xBB\xBF") + texto.toUtf8();
    if (arquivo.write(conteudo) != conteudo.size()) {
        const QString motivo = arquivo.errorString();
        arquivo.cancelWriting();
        return falhou(motivo);
    }
    // Only here does the new content take the place of an existing file; until then a failure
    // leaves the old one as it was.
    if (!arquivo.commit())
        return falhou(arquivo.errorString());
    return std::nullopt;
}
