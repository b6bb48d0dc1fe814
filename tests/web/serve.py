"""The project's static server (scripts/web-serve) as a module for the tests."""
import importlib.machinery
import importlib.util
import os

_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "web-serve")
_loader = importlib.machinery.SourceFileLoader("web_serve", _path)
_spec = importlib.util.spec_from_loader("web_serve", _loader)
_module = importlib.util.module_from_spec(_spec)
_loader.exec_module(_module)
serve = _module.serve
