#pragma once

class ClassPHP;
class ClassUpdate;

// The program's one post service and one update check, living as long as the application.
namespace OnlineServices {

ClassPHP& PHP();
ClassUpdate& Update();

} // namespace OnlineServices
