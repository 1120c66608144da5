/*
 * Keeps one replaceable sharing object for the whole program and supplies the desktop one, which
 * fills the clipboard and then offers to save the picture to a file.
 */
#include "Compartilhar.h"

#include "store/DataRoot.h"
#include "toolkit/Mensagem.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMimeData>

namespace {

class CompartilharDesktop : public Compartilhar {
public:
    void Imagem(const QImage& imagem, const QString& texto) override {
        auto* dados = new QMimeData;
        dados->setImageData(imagem);
        dados->setText(texto);
        // The clipboard takes ownership of dados, so nothing deletes it here. Copying comes before
        // the dialog, so cancelling the save still leaves the picture and text ready to paste.
        QApplication::clipboard()->setMimeData(dados);
        const QString arquivo = QFileDialog::getSaveFileName(nullptr, QStringLiteral("Salvar imagem"),
                                                             DataRoot::imgs() + QStringLiteral("/imagem.png"),
                                                             QStringLiteral("Imagens (*.png *.jpg)"));
        if (!arquivo.isEmpty() && !imagem.save(arquivo))
            Mensagem(QStringLiteral("Não foi possível salvar a imagem em \"%1\".").arg(arquivo),
                     TMsgDlgType::mtError);
    }
};

std::shared_ptr<Compartilhar>& atual() {
    static std::shared_ptr<Compartilhar> compartilhar = std::make_shared<CompartilharDesktop>();
    return compartilhar;
}

} // namespace

Compartilhar& Compartilhamento() {
    return *atual();
}

void DefinirCompartilhamento(std::shared_ptr<Compartilhar> compartilhar) {
    // Null puts a new desktop sharing back, so atual() always holds an object and
    // Compartilhamento() can dereference it unchecked.
    atual() = compartilhar ? std::move(compartilhar) : std::make_shared<CompartilharDesktop>();
}
