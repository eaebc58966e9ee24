#include "spine/tools/Preview.h"

#include "engine/base/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLContext.h"
#include "spine/SkeletonJson.h"
#include "spine/SkeletonNode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace spine {

namespace {

constexpr const char* FLAG = "--preview-skeleton";
constexpr int WIDTH = 768, HEIGHT = 1024;

int usage(const char* why) {
    std::fprintf(stderr,
                 "preview-skeleton: %s\nusage: frostella --preview-skeleton JSON ATLAS [--skin NAME] "
                 "[--animation NAME] [--time S] --out FILE.png\n",
                 why);
    return 2;
}

// Command-line files are the user's own: make them full paths so the content search paths do not apply.
std::string fullPath(const char* arg) {
    std::error_code ec;
    auto p = std::filesystem::absolute(arg, ec);
    return ec ? std::string(arg) : p.lexically_normal().string();
}

} // namespace

bool wantsSkeletonPreview(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], FLAG) == 0) return true;
    return false;
}

int runSkeletonPreview(int argc, char** argv) {
    int at = 1;
    while (at < argc && std::strcmp(argv[at], FLAG) != 0)
        ++at;
    if (at + 2 >= argc) return usage("a skeleton file and an atlas file are needed");
    const std::string json = fullPath(argv[at + 1]), atlasPath = fullPath(argv[at + 2]);
    std::string skin, animation, out;
    float time = 0;
    for (int i = at + 3; i < argc; ++i) {
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* arg = argv[i];
        const char* v = nullptr;
        if (std::strcmp(arg, "--skin") == 0 && (v = value()))
            skin = v;
        else if (std::strcmp(arg, "--animation") == 0 && (v = value()))
            animation = v;
        else if (std::strcmp(arg, "--out") == 0 && (v = value()))
            out = v;
        else if (std::strcmp(arg, "--time") == 0 && (v = value())) {
            char* end = nullptr;
            time = std::strtof(v, &end);
            if (end == v || *end || !(time >= 0) || time > 1e6f)
                return usage("--time needs seconds (0 or more)");
        } else {
            return usage((std::string("unexpected argument ") + arg).c_str());
        }
    }
    if (out.empty()) return usage("--out FILE.png is needed");

    std::unique_ptr<eng::GLContext> ownContext;
    if (!eng::GLContext::current()) {
        ownContext = eng::GLContext::createHeadless(WIDTH, HEIGHT);
        if (!ownContext) {
            std::fprintf(stderr, "preview-skeleton: no headless GL context\n");
            return 1;
        }
    }

    eng::AutoreleasePool pool;
    auto atlas = Atlas::createFromFile(atlasPath);
    if (!atlas) {
        std::fprintf(stderr, "preview-skeleton: cannot read the atlas %s\n", atlasPath.c_str());
        return 1;
    }
    SkeletonJson reader(atlas);
    auto data = reader.readFile(json);
    if (!data) {
        std::fprintf(stderr, "preview-skeleton: %s: %s\n", json.c_str(), reader.error().c_str());
        return 1;
    }
    eng::RefPtr<SkeletonNode> node(SkeletonNode::createWithData(data));
    if (!skin.empty() && !node->setSkin(skin)) {
        std::fprintf(stderr, "preview-skeleton: no skin named %s\n", skin.c_str());
        return 1;
    }
    node->setSlotsToSetupPose();
    if (!animation.empty() && !node->setAnimation(0, animation, true)) {
        std::fprintf(stderr, "preview-skeleton: no animation named %s\n", animation.c_str());
        return 1;
    }
    node->update(time);

    // Centre the pose's box in the frame.
    eng::Rect box = node->poseBoundingBoxInNodeSpace();
    node->setPosition({WIDTH / 2.0f - box.getMidX(), HEIGHT / 2.0f - box.getMidY()});

    eng::RefPtr<eng::RenderTexture> rt(eng::RenderTexture::create(WIDTH, HEIGHT));
    if (!rt) {
        std::fprintf(stderr, "preview-skeleton: cannot make a %dx%d render texture\n", WIDTH, HEIGHT);
        return 1;
    }
    const float grey = 0.85f;
    rt->beginWithClear(grey, grey, grey, 1);
    node->visit();
    rt->end();
    if (!rt->saveToFile(fullPath(out.c_str()))) {
        std::fprintf(stderr, "preview-skeleton: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("preview-skeleton: wrote %s (pose box %.1f, %.1f, %.1f x %.1f)\n", out.c_str(), box.origin.x,
                box.origin.y, box.size.width, box.size.height);
    return 0;
}

} // namespace spine
