/*
 * Serves every media file through one download route. The request's `arquivo` names the kind of
 * media, `id` the entry, and `imagem` decides between picture package and video where a kind has
 * both. FMedia supplies an optional result, which two helpers turn into a reply or a 404.
 */
#include "gateway/MediaService.h"

namespace servers {

namespace {

// Packs a picture set in three parts or in two, as the caller asks; an empty optional becomes a
// 404.
HttpReply pacote(const std::optional<PictureSet>& fotos, bool tresPartes) {
    if (!fotos) throw HttpError(404, QStringLiteral("unknown media id"));
    return HttpReply::bytes(tresPartes ? PacoteImagem3(*fotos) : PacoteImagem2(*fotos),
                            "application/octet-stream");
}

HttpReply bruto(const std::optional<QByteArray>& bytes, const QByteArray& contentType) {
    if (!bytes) throw HttpError(404, QStringLiteral("unknown media id"));
    return HttpReply::bytes(*bytes, contentType);
}

} // namespace

MediaService::MediaService(const WorldStore& world, const GatewayAccess& access, MediaStore& media)
    : FWorld(world)
    , FAccess(access)
    , FMedia(media) {}

void MediaService::registerRoutes(Router& router) {
    router.get(GatewayFilesRoute(QStringLiteral("download\\.php")),
               [this](const HttpRequest& r) { return baixar(r); });
}

HttpReply MediaService::baixar(const HttpRequest& request) {
    const int fabrica = FAccess.fabricaComSessao(request);
    const QString arquivo = request.param(QStringLiteral("arquivo"));
    bool ok = false;
    const int id = request.param(QStringLiteral("id")).toInt(&ok);
    // A missing `id` fails the conversion too, so it gives 400 before `arquivo` is looked at.
    if (!ok) throw HttpError(400, QStringLiteral("id must be a whole number"));
    // Just the exact text "1" selects pictures. The flag matters for "detalhe" and "marketing"
    // alone.
    const bool imagem = request.param(QStringLiteral("imagem")) == QLatin1String("1");
    // An HttpError thrown in here leaves through read, so a wrong id or kind ends the request
    // without a reply object.
    return FWorld.read([&](const DemoWorld& w) {
        const DemoFactory& f = *w.fabrica(fabrica);
        if (arquivo == QLatin1String("padronizacao")) return pacote(FMedia.variante(f, id), true);
        if (arquivo == QLatin1String("detalhe360")) return bruto(FMedia.frame360(f, id), "image/jpeg");
        if (arquivo == QLatin1String("detalhe"))
            return imagem ? pacote(FMedia.detalhe(f, id), false)
                          : bruto(FMedia.videoDetalhe(f, id), "video/x-msvideo");
        if (arquivo == QLatin1String("marketing"))
            return imagem ? pacote(FMedia.marketing(f, id), false)
                          : bruto(FMedia.videoMarketing(f, id), "video/x-msvideo");
        throw HttpError(400, QStringLiteral("unknown arquivo: %1").arg(arquivo));
    });
}

} // namespace servers
