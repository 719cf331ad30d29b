/*
 * Gets the path of a statement file in two ways: from a dialog, or from a file dropped on a
 * widget. Both only hand the path to a callback and never open the file. For drops, an event
 * filter puts the same test, `arquivo`, to the drag and to the drop, so what the pointer promises
 * is what gets taken.
 */
#include "Folhas/EscolhaArquivo.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

void EscolhaArquivoSistema::escolher(QWidget* sobre, std::function<void(const QString&)> escolhido)
{
    // The desktop's dialogs have no message line: it goes in the title.
    auto* dialogo = new QFileDialog(sobre, QStringLiteral("Choose the B3 statement (.xlsx) or a CSV."));
    dialogo->setObjectName(QStringLiteral("carteira.escolhaExtrato"));
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setFileMode(QFileDialog::ExistingFile);
    dialogo->setAcceptMode(QFileDialog::AcceptOpen);
    dialogo->setLabelText(QFileDialog::Accept, QStringLiteral("Choose"));
    dialogo->setNameFilters({ QStringLiteral("Statements (*.xlsx *.csv *.txt)"), QStringLiteral("All files (*)") });
    // Only a selection is connected, so cancelling just deletes the dialog and its handler with
    // it.
    QObject::connect(dialogo, &QFileDialog::fileSelected, dialogo, [escolhido](const QString& caminho) {
        if (!caminho.isEmpty())
            escolhido(caminho);
    });
    dialogo->open();
}

// The watched widget becomes the parent, so the filter is deleted along with it and needs no other
// owner.
AlvoSoltarExtrato::AlvoSoltarExtrato(QWidget* alvo, std::function<void(const QString&)> soltou)
    : QObject(alvo), m_soltou(std::move(soltou))
{
    alvo->setAcceptDrops(true);
    alvo->installEventFilter(this);
}

// Judges by count, location and name: "Extrato.XLSX" passes, while two files at once, a web
// address or "foto.png" give none.
std::optional<QString> AlvoSoltarExtrato::arquivo(const QMimeData& dados)
{
    const QList<QUrl> urls = dados.urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return std::nullopt;
    const QString caminho = urls.first().toLocalFile();
    if (!caminho.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)
        && !caminho.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return std::nullopt;
    return caminho;
}

bool AlvoSoltarExtrato::eventFilter(QObject* alvo, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A drag-enter event derives from the drag-move one, so this cast holds for both cases.
        auto* e = static_cast<QDragMoveEvent*>(evento);
        if (e->mimeData() && arquivo(*e->mimeData())) {
            e->acceptProposedAction();
            return true;
        }
        // Refused drags are consumed too, so the widget's own drag handlers never see them and
        // cannot accept them.
        e->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(evento);
        const std::optional<QString> caminho = e->mimeData() ? arquivo(*e->mimeData()) : std::nullopt;
        if (!caminho) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        m_soltou(*caminho);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(alvo, evento);
}
