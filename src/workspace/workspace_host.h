#pragma once
// What the level view, the build, the file transfers, the credits editor and
// the work keeper ask of the services around them, answered from the
// workspace's own services.
#include "credits/credits_host.h"
#include "level/level_host.h"
#include "patch/build_host.h"
#include "patchfile/transfer_host.h"
#include "recovery/work_keeper_host.h"

namespace workspace {
class Workspace;
}

class WorkspaceHost final : public LevelHost,
                            public BuildHost,
                            public TransferHost,
                            public CreditsHost,
                            public WorkKeeperHost {
public:
    explicit WorkspaceHost(workspace::Workspace& workspace) : w_(workspace) {}

    Prompts& prompts() override;
    void storeSprites() override;
    void loadLevelSprites(int level) override;
    bool spritesStoredEmpty(int level) const override;
    bool creditsBlock(Bytes& block, QString* error) const override;
    void loadLevel(int level) override;
    void drawBlockSet(int32_t p, int32_t q) override;
    void drawTileMap(int n) override;
    QImage levelPicture() override;
    Bytes creditsRows() const override;
    bool isTileByte(int64_t offset) override;
    bool gestureRunning() const override;

private:
    workspace::Workspace& w_;
};
