#pragma once
// Texts of the result codes that several requests share.
inline constexpr const char* kTextRoomNoSilver = "系统禁止在【%s】里存放银子。";
inline constexpr const char* kTextAboveRoomMax = "高于房间最高银子限制【%d两】。";
inline constexpr const char* kTextAlreadyReady = "已经准备的游戏不能划帐。";
inline constexpr const char* kTextGamePlaying = "正在玩的游戏不能划帐。";
inline constexpr const char* kTextRequestFailed = "请求处理失败。";
inline constexpr const char* kTextResultPendingEnter = "进入游戏失败，请等待本局结果提交。";
