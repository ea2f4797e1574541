#pragma once
namespace ss {
void RegisterText();
}
