// The game library; its classes arrive with the application shell.
